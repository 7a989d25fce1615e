# A damaged file, as a bad sector or a bad edit leaves one.
printf 'not a save' >"$1/chestQuantities.save"
