-- A base of our own format whose table lacks the field Categorie.
CREATE TABLE Cuisine (Numero INTEGER, Titre TEXT, TempPrepa TEXT, TempCuisson TEXT, Difficulte TEXT, Vin TEXT, Ingrediant TEXT, Preparation TEXT);
INSERT INTO Cuisine VALUES (1, 'TARTE TATIN', '20 MN', '40 MN', 'a', 'Cidre', 'Pommes' || char(13,10), 'Caraméliser.' || char(13,10));
INSERT INTO Cuisine VALUES (2, 'FLAN', '10 MN', '40 MN', 'a', '?', 'Lait' || char(13,10), 'Cuire.' || char(13,10));
INSERT INTO Cuisine VALUES (3, 'TARTE AU CITRON', '30 MN', '25 MN', 'ab', '?', 'Citrons' || char(13,10), 'Cuire.' || char(13,10));
