# The card is stored as typed: no line break added after the last line of either text.
set -e
test "$(sqlite3 CUISINE.mdb "SELECT Ingrediant = '4 oeufs' || char(13,10) || '1/2 l de lait'
    AND Preparation = 'Battre les oeufs dans le lait.' || char(13,10) || 'Cuire au four.'
    FROM Cuisine")" = 1
