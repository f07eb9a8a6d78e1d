-- A dessert stored by another program: its ingredients end their lines with a lone line feed,
-- its method with a lone carriage return, and a no-break space keeps 180 with its degrees.
CREATE TABLE Cuisine (Numero INTEGER, Categorie TEXT, Titre TEXT, TempPrepa TEXT, TempCuisson TEXT, Difficulte TEXT, Vin TEXT, Ingrediant TEXT, Preparation TEXT);
INSERT INTO Cuisine VALUES (1, 'DES', 'GÂTEAU NANTAIS', '20 MN', '40 MN', 'a', 'Muscadet', '125 g de beurre' || char(10) || '3 œufs' || char(10), 'Cuire à 180 °C.' || char(13) || 'Arroser de rhum.' || char(13));
