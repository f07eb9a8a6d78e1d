-- Two cards, the last numbered past 32767 as a base converted from a damaged file could be.
CREATE TABLE Cuisine (Numero INTEGER, Categorie TEXT, Titre TEXT, TempPrepa TEXT, TempCuisson TEXT, Difficulte TEXT, Vin TEXT, Ingrediant TEXT, Preparation TEXT);
INSERT INTO Cuisine VALUES (1, 'DES', 'FLAN', '10 MN', '40 MN', 'a', 'Muscat', 'Lait' || char(13,10), 'Cuire.' || char(13,10));
INSERT INTO Cuisine VALUES (70000, 'DES', 'TARTE', '20 MN', '30 MN', 'a', '?', 'Pommes' || char(13,10), 'Cuire.' || char(13,10));
