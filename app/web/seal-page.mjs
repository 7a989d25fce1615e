// Seals a built page folder as one build: the status bar's colour from the manifest into
// index.html, then every file's SHA-256 into the service worker (sw.js), and the build's name
// (from those) into build.js for the page's menu. A rebuilt page with any file changed gets a
// new worker, which is what makes browsers fetch it.
//   node seal-page.mjs PAGE_FOLDER
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const folder = process.argv[2];
const Sealed = ['sw.js', 'build.js']; // made here, from the others
const sha256 = (data) => createHash('sha256').update(data).digest('hex');

const index = join(folder, 'index.html');
const { theme_color: theme } = JSON.parse(readFileSync(join(folder, 'manifest.webmanifest'), 'utf8'));
writeFileSync(index, readFileSync(index, 'utf8')
  .replace(/(<meta name="theme-color" content=")[^"]*/, `$1${theme}`));

const files = {};
for (const name of readdirSync(folder).sort()) {
  if (!Sealed.includes(name) && statSync(join(folder, name)).isFile()) {
    files[name] = sha256(readFileSync(join(folder, name)));
  }
}
const build = sha256(JSON.stringify(files)).slice(0, 12);
const buildScript = `window.eraforgeBuild = ${JSON.stringify(build)};\n`;
writeFileSync(join(folder, 'build.js'), buildScript);
files['build.js'] = sha256(buildScript);

const worker = readFileSync(new URL('./sw.js', import.meta.url), 'utf8');
writeFileSync(join(folder, 'sw.js'),
              `const Build = ${JSON.stringify(build)};\nconst Files = ${JSON.stringify(files, null, 1)};\n${worker}`);
console.log(`page sealed as build ${build}: ${Object.keys(files).length} files`);
