// Unpacks an icon set's JSON into one SVG file per icon: node unpack-emoji.mjs icons.json OUT_DIR
import fs from 'node:fs';
import path from 'node:path';

const [, , source, outDir] = process.argv;
const set = JSON.parse(fs.readFileSync(source, 'utf8'));
fs.mkdirSync(outDir, {recursive: true});
const width = set.width ?? 16;
const height = set.height ?? 16;
const write = (name, icon) => {
  const w = icon.width ?? width;
  const h = icon.height ?? height;
  const svg = `<svg xmlns="http://www.w3.org/2000/svg" viewBox="${icon.left ?? 0} ${icon.top ?? 0} ${w} ${h}" width="${w}" height="${h}">${icon.body}</svg>`;
  fs.writeFileSync(path.join(outDir, `${name}.svg`), svg);
};
for (const [name, icon] of Object.entries(set.icons)) write(name, icon);
for (const [name, alias] of Object.entries(set.aliases ?? {})) {
  const parent = set.icons[alias.parent];
  if (parent) write(name, {...parent, ...alias});
}
console.log(`${Object.keys(set.icons).length} pictures unpacked`);
