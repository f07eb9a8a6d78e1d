-- Desserts whose pictures Recette cannot decode (a truncated JPEG, random bytes, an iPhone's
-- HEIC, an empty file, a WebP), one that is a PNG, a JPEG of quality 100, and a card without
-- picture.
CREATE TABLE Cuisine (Numero INTEGER, Categorie TEXT, Titre TEXT, TempPrepa TEXT, TempCuisson TEXT, Difficulte TEXT, Vin TEXT, Ingrediant TEXT, Preparation TEXT);
INSERT INTO Cuisine VALUES (1, 'DES', 'CLAFOUTIS', '15 MN', '35 MN', 'a', 'Kirsch', 'Cerises' || char(13,10), 'Cuire.' || char(13,10));
INSERT INTO Cuisine VALUES (2, 'DES', 'FLAN', '10 MN', '40 MN', 'a', 'Muscat', 'Lait' || char(13,10), 'Cuire.' || char(13,10));
INSERT INTO Cuisine VALUES (3, 'DES', 'GATEAU', '20 MN', '30 MN', 'a', 'Champagne', 'Farine' || char(13,10), 'Cuire.' || char(13,10));
INSERT INTO Cuisine VALUES (4, 'DES', 'MOUSSE', '20 MN', '0', 'a', 'Banyuls', 'Chocolat' || char(13,10), 'Battre.' || char(13,10));
INSERT INTO Cuisine VALUES (5, 'DES', 'PAVLOVA', '30 MN', '1 H', 'aa', 'Moscato', 'Meringue' || char(13,10), 'Cuire.' || char(13,10));
INSERT INTO Cuisine VALUES (6, 'DES', 'SABLE', '20 MN', '12 MN', 'a', 'Thé', 'Beurre' || char(13,10), 'Cuire.' || char(13,10));
INSERT INTO Cuisine VALUES (7, 'DES', 'TARTE', '30 MN', '45 MN', 'aa', 'Cidre', 'Pommes' || char(13,10), 'Cuire.' || char(13,10));
INSERT INTO Cuisine VALUES (8, 'DES', 'CREPE', '10 MN', '20 MN', 'a', 'Cidre', 'Farine' || char(13,10), 'Cuire.' || char(13,10));
