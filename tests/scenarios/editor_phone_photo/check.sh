# The phone's photo is stored at 1600 x 1200, its shape kept; nothing was written for the files
# refused, and the photo chosen is as it was.
set -e
test "$(identify -format '%m %w %h' Images/GIGOT.JPG)" = "JPEG 1600 1200"
test "$(identify -format '%w %h' photos/TELEPHONE.jpg)" = "8000 6000"
test -z "$(find Images -iname 'NAVARIN*')"
