// The demo page's weight on the wire: its three files gzipped at most
// 40 KB together (40,000 bytes, true by either reading of a kilobyte).
// Only what a program uses is linked in, so a page grows with what its
// program calls; this keeps the one every visitor loads from growing
// unnoticed. Needs no browser.
//   node page_size.mjs <browser build folder>
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

const Ceiling = 40000;
const Files = ['index.html', 'index.js', 'index.wasm'];

const [buildDir] = process.argv.slice(2);
const sizes = Files.map((file) => ({
  file,
  bytes: gzipSync(readFileSync(join(buildDir, 'examples', 'demo', file)), { level: 9 }).length,
}));
const total = sizes.reduce((sum, { bytes }) => sum + bytes, 0);
console.log(`demo page gzipped: ${sizes.map(({ file, bytes }) => `${file} ${bytes}`).join(', ')}; ` +
            `${total} bytes in all (at most ${Ceiling})`);
if (total > Ceiling) {
  console.error(`page_size: the demo page is ${total - Ceiling} bytes over its ${Ceiling}`);
  process.exit(1);
}
