CREATE TABLE Cuisine (Numero INTEGER, Categorie TEXT, Titre TEXT, TempPrepa TEXT, TempCuisson TEXT, Difficulte TEXT, Vin TEXT, Ingrediant TEXT, Preparation TEXT);
INSERT INTO Cuisine VALUES (1, 'DES', 'CRÈME BRÛLÉE', '20 MN', '40 MN', 'a', 'Sauternes', 'crème' || char(13,10), 'Cuire.' || char(13,10));
INSERT INTO Cuisine VALUES (2, 'DES', 'TARTE AUX POMMES', '30 MN', '35 MN', 'aa', 'Cidre', 'pommes' || char(13,10), 'Cuire.' || char(13,10));
