-- A base of our own format whose table lacks the field Numero.
CREATE TABLE Cuisine (Categorie TEXT, Titre TEXT, TempPrepa TEXT, TempCuisson TEXT, Difficulte TEXT, Vin TEXT, Ingrediant TEXT, Preparation TEXT);
INSERT INTO Cuisine VALUES ('AGN', 'GIGOT', '20 MN', '2 H', 'a', 'Madiran', 'Gigot' || char(13,10), 'Rôtir.' || char(13,10));
INSERT INTO Cuisine VALUES ('AGN', 'NAVARIN', '30 MN', '1 H', 'ab', '?', 'Épaule' || char(13,10), 'Mijoter.' || char(13,10));
INSERT INTO Cuisine VALUES ('NOU', 'NOUGAT GLACÉ', '30 MN', '?', 'a', '?', 'Miel' || char(13,10), 'Glacer.' || char(13,10));
