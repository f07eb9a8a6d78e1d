-- Two cards TARTE, as an old base may hold them, FLAN (also a card of FAMILLE.mdb), KIR, and a
-- lamb dish.
CREATE TABLE Cuisine (Numero INTEGER, Categorie TEXT, Titre TEXT, TempPrepa TEXT, TempCuisson TEXT, Difficulte TEXT, Vin TEXT, Ingrediant TEXT, Preparation TEXT);
INSERT INTO Cuisine VALUES (1, 'DES', 'TARTE', '30 MN', '45 MN', 'aa', 'Cidre', 'Pommes' || char(13,10), 'Cuire.' || char(13,10));
INSERT INTO Cuisine VALUES (2, 'DES', 'TARTE', '30 MN', '40 MN', 'aa', 'Poiré', 'Poires' || char(13,10), 'Cuire.' || char(13,10));
INSERT INTO Cuisine VALUES (3, 'DES', 'FLAN', '10 MN', '40 MN', 'a', 'Muscat', 'Lait' || char(13,10), 'Cuire.' || char(13,10));
INSERT INTO Cuisine VALUES (4, 'DES', 'KIR', '5 MN', '?', 'a', '?', 'Cassis' || char(13,10), 'Mélanger.' || char(13,10));
INSERT INTO Cuisine VALUES (5, 'AGN', 'GIGOT', '15 MN', '1 H', 'a', 'Pauillac', 'Un gigot' || char(13,10), 'Rôtir.' || char(13,10));
