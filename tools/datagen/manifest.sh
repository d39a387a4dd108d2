#!/usr/bin/env bash
# manifest.sh <game dir> <data-src dir>: rewrites the sha256 manifests of a
# generated game folder. The data files go to <data-src>/MANIFEST.sha256; the
# pictures, sounds and placements (GRP/, MAP/, SOUND/, CountryPict) to
# <data-src>/art/MANIFEST.sha256 when the folder holds any.
set -euo pipefail
game=$1
src=$2
all=$(cd "$game" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum)
art_re='^[0-9a-f]+  \./(GRP|MAP|SOUND)/|CountryPict_[0-9]+\.dat$'
grep -Ev "$art_re" <<<"$all" > "$src/MANIFEST.sha256" || true
if grep -Eq "$art_re" <<<"$all"; then
  mkdir -p "$src/art"
  grep -E "$art_re" <<<"$all" > "$src/art/MANIFEST.sha256"
fi
