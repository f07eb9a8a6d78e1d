# A phone's photo of 48 megapixels (8000 x 6000), and a file of 2.5 GB named as a picture (sparse,
# it takes no room): made here, too big to keep in the repository.
set -e
convert -size 8000x6000 xc:'#c08040' -quality 90 photos/TELEPHONE.jpg
truncate -s 2500M photos/ENORME.jpg
