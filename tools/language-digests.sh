#!/usr/bin/env bash
# Writes the digests of the packaged language files into content/config/LanguageConfig.yaml, so that players' working
# copies of edited files are replaced. Run it after editing content/languages; the content check fails until then.
set -euo pipefail
cd "$(dirname "$0")/.."
config=content/config/LanguageConfig.yaml
block=$(for file in content/languages/*.txt; do
  printf '  %s: %s\n' "$(basename "$file" .txt)" "$(md5sum "$file" | cut -d' ' -f1)"
done)
awk -v block="$block" '
  /^Md5Hashes:/ { print; print block; skipping = 1; next }
  skipping && /^  / { next }
  { skipping = 0; print }
' "$config" > "$config.new"
mv "$config.new" "$config"
