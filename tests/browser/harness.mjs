// The browser tests' harness: Debian's chromium driven through
// playwright-core, the pages served from 127.0.0.1, one case a run.
//   node <test>.mjs <case> <browser build folder> <folder for screenshots and logs>
// A case is an async function given the harness; it returns the page it
// checked, whose script errors fail it too.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { serve } from './static_server.mjs';

export async function run(cases) {
  const [caseName, buildDir, outDir] = process.argv.slice(2);
  // What the tests need besides the build: a case that cannot run is skipped
  // (exit status 77) with the reason, or fails where they are required (CI).
  const Skip = process.env.TEXTWIN_REQUIRE_BROWSER ? 1 : 77;
  let chromium;
  try {
    ({ chromium } = await import('playwright-core'));
  } catch {
    console.log('skipped: playwright-core is not installed (npm ci --prefix tests/browser)');
    process.exit(Skip);
  }
  let chromiumPath = process.env.TEXTWIN_CHROMIUM;
  if (!chromiumPath) {
    try {
      chromiumPath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
    } catch {
      console.log("skipped: no chromium (Debian's package chromium)");
      process.exit(Skip);
    }
  }

  const server = await serve(buildDir);
  const browser = await chromium.launch({
    executablePath: chromiumPath,
    // As root, the browser runs only without its sandbox.
    args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [],
  });

  const harness = {
    buildDir,
    outDir,
    // A page at `path` in a context of its own (a desktop window unless
    // `device` says otherwise), once its program is on.
    async open(path, device = { viewport: { width: 1280, height: 900 } }, before = async () => {}) {
      const context = await browser.newContext(device);
      const page = await context.newPage();
      const problems = [];
      page.on('pageerror', (error) => problems.push(String(error)));
      page.problems = problems;
      await before(page);
      await page.goto(server.url + path);
      await page.waitForFunction(() => window.textwin && textwin.state !== 'loading');
      return page;
    },
    async screenshot(page, name, what = '#screen') {
      const path = join(outDir, name);
      if (what === 'page') await page.screenshot({ path });
      else await page.locator(what).screenshot({ path });
      console.log(`screenshot: ${path}`);
    },
  };

  let failure = null;
  try {
    if (!cases[caseName]) throw new Error(`no case ${caseName}`);
    const page = await cases[caseName](harness);
    if (page.problems.length > 0) throw new Error(`errors in the page: ${page.problems.join('; ')}`);
    console.log(`${caseName}: passed`);
  } catch (error) {
    failure = error;
  }
  await browser.close();
  await server.close();
  if (failure) {
    console.error(`${caseName}: ${failure.stack ?? failure}`);
    process.exit(1);
  }
}
