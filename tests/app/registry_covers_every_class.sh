#!/bin/sh
# Every class that declares itself a component (or a named class) in the game's sources is in the
# stored registry listing; with house/registry_unchanged (the listing is what the game registers),
# a class left out of its library's Register...Classes() is caught here, not at its first use by name.
# Usage: registry_covers_every_class.sh ROOT
set -eu
root="$1"
cd "$root"
folders=$(awk '!/^[[:space:]]*(#|$)/ && $1 !~ /^tests/ { print $1 }' layers.txt)
missing=0
for name in $(grep -rhoE 'CB_(COMPONENT|CLASS)\([A-Za-z_][A-Za-z0-9_]*\)' --include='*.h' $folders |
              sed -E 's/.*\((.*)\)/\1/' | grep -vxE "Type|Name" | sort -u); do
  if ! grep -qE "^class $name( |\$)" tests/app/registry.txt; then
    echo "registry_covers_every_class: $name is declared but not registered (tests/app/registry.txt)"
    missing=1
  fi
done
exit $missing
