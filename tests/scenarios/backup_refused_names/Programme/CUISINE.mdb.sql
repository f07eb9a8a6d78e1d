CREATE TABLE Cuisine (Numero INTEGER, Categorie TEXT, Titre TEXT, TempPrepa TEXT, TempCuisson TEXT, Difficulte TEXT, Vin TEXT, Ingrediant TEXT, Preparation TEXT);
INSERT INTO Cuisine VALUES (1, 'DES', 'TARTE TATIN', '30 MN', '45 MN', 'aa', 'Cidre', 'pommes', 'Caraméliser.'), (2, 'AGN', 'GIGOT DE SEPT HEURES', '20 MN', '7 H', 'a', 'Madiran', 'gigot', 'Cuire doucement.');
