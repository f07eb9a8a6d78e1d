-- Two lamb dishes without picture.
CREATE TABLE Cuisine (Numero INTEGER, Categorie TEXT, Titre TEXT, TempPrepa TEXT, TempCuisson TEXT, Difficulte TEXT, Vin TEXT, Ingrediant TEXT, Preparation TEXT);
INSERT INTO Cuisine VALUES (1, 'AGN', 'GIGOT', '15 MN', '1 H', 'a', 'Pauillac', 'Un gigot' || char(13,10), 'Rôtir.' || char(13,10));
INSERT INTO Cuisine VALUES (2, 'AGN', 'NAVARIN', '30 MN', '2 H', 'aa', 'Saint-Joseph', 'Épaule' || char(13,10), 'Mijoter.' || char(13,10));
