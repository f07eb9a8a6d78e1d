-- Another base of the folder: its FLAN shares the picture Images/FLAN.jpg.
CREATE TABLE Cuisine (Numero INTEGER, Categorie TEXT, Titre TEXT, TempPrepa TEXT, TempCuisson TEXT, Difficulte TEXT, Vin TEXT, Ingrediant TEXT, Preparation TEXT);
INSERT INTO Cuisine VALUES (1, 'DES', 'FLAN', '10 MN', '45 MN', 'a', 'Muscat', 'Lait' || char(13,10), 'Cuire.' || char(13,10));
