// How the browser page draws, in headless Chromium at a phone's size (390x844 points, 3 pixels a
// point, touch), beside its floor measured the same way in the same run:
// - frames a second of the game on the mines screen of the mid-game save, open mines animating,
//   against a plain canvas page that clears the same 1170x2532 canvas and draws 200 boxes and
//   200 texts every frame;
// - the browser's CPU (all its processes, in % of one core) on a screen where nothing moves,
//   against the plain page showing a still canvas.
// Prints one JSON line of figures (it passes or fails on nothing) and leaves the two screens it
// measured beside itself, still-screen.png and mines-screen.png, to look at.
//   node browser-frames.mjs PAGE_FOLDER SAVE.json [SECONDS]
import { servePage, launchPhone } from './phone.mjs';
import { readFileSync, readdirSync } from 'node:fs';
import { setTimeout as sleep } from 'node:timers/promises';

const [pageFolder, savePath, secondsArgument] = process.argv.slice(2);
const Seconds = Number(secondsArgument ?? 10);
const Ticks = 100; // clock ticks a second of /proc/PID/stat (USER_HZ)

// The floor: the same canvas, as little as a page can do to fill it every frame (or, with
// ?still, once).
const plainPage = `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html, body { margin: 0; background: #000; } canvas { width: 390px; height: 844px; display: block; }</style>
<canvas width="1170" height="2532"></canvas><script>
const context = document.querySelector('canvas').getContext('2d');
window.frames = 0;
function draw() {
  context.clearRect(0, 0, 1170, 2532);
  context.font = '40px sans-serif';
  for (let i = 0; i < 200; ++i) {
    context.fillStyle = 'hsl(' + (i * 37 + window.frames) % 360 + ', 60%, 50%)';
    context.fillRect((i % 10) * 117, Math.floor(i / 10) * 126, 100, 100);
    context.fillStyle = '#fff';
    context.fillText('Box ' + i + ' ' + window.frames, (i % 10) * 117 + 4, Math.floor(i / 10) * 126 + 60);
  }
  ++window.frames;
  if (!location.search.includes('still')) requestAnimationFrame(draw);
}
requestAnimationFrame(draw);
</script>`;

// CPU time so far of every process below this one (the browser's), in clock ticks.
function cpuTicks(rootPid = process.pid) {
  const stats = readdirSync('/proc').filter((name) => /^\d+$/.test(name)).flatMap((pid) => {
    try {
      // The name in parentheses may hold spaces: the fields counted from after it.
      const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      return [{ pid: Number(pid), parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) }];
    } catch {
      return []; // gone meanwhile
    }
  });
  const family = new Set([rootPid]);
  for (let grown = true; grown;) {
    grown = false;
    for (const stat of stats) {
      if (!family.has(stat.pid) && family.has(stat.parent)) {
        family.add(stat.pid);
        grown = true;
      }
    }
  }
  family.delete(rootPid);
  return stats.filter((stat) => family.has(stat.pid)).reduce((sum, stat) => sum + stat.ticks, 0);
}

async function cpuPercent() {
  const before = cpuTicks();
  const start = Date.now();
  await sleep(Seconds * 1000);
  return Math.round((cpuTicks() - before) / Ticks / ((Date.now() - start) / 1000) * 1000) / 10;
}

// Frames a second by a counter the page keeps, read before and after.
async function rate(page, count) {
  const [frames, at] = await page.evaluate(count);
  await sleep(Seconds * 1000);
  const [later, now] = await page.evaluate(count);
  return Math.round((later - frames) / ((now - at) / 1000) * 10) / 10;
}

const gameFrames = () => [window.eraforge.frameTimes(false).total, performance.now()];
const plainFrames = () => [window.frames, performance.now()];

const site = await servePage(pageFolder);
site.extra['/plain.html'] = plainPage;
const { browser, context } = await launchPhone();
const figures = { seconds: Seconds };
try {
  const page = await context.newPage();
  const view = (path) => page.evaluate((p) => window.eraforge.view(p), path);
  const scene = (name) => page.waitForFunction((n) => window.eraforge?.drawn[n] !== undefined, name,
                                               { timeout: 120000 });
  const tap = async (path) => {
    const button = await view(path);
    if (button.found && button.active) {
      await page.touchscreen.tap(button.x + button.width / 2, button.y + button.height / 2);
    }
  };

  await page.goto(`${site.url}plain.html`);
  figures.plainFps = await rate(page, plainFrames);
  await page.goto(`${site.url}plain.html?still`);
  figures.plainStillCpuPercent = await cpuPercent();

  // A fresh game's welcome is the screen where nothing moves, once it has come in.
  await page.goto(site.url);
  await scene('MainScene');
  const stillShot = new URL('./still-screen.png', import.meta.url).pathname;
  let shot = await page.screenshot({ path: stillShot });
  for (let tries = 0; tries < 30; ++tries) {
    await sleep(1000);
    const again = await page.screenshot({ path: stillShot });
    figures.stillScreenStill = again.equals(shot);
    if (figures.stillScreenStill) break;
    shot = again;
  }
  figures.stillCpuPercent = await cpuPercent();
  figures.stillFps = await rate(page, gameFrames);

  // The mid-game save, its offline earnings taken: its open mines produce and animate.
  await Promise.all([page.waitForEvent('load'),
                     page.evaluate((text) => window.eraforge.importSave(text), readFileSync(savePath, 'utf8'))]);
  await scene('MainScene');
  await page.waitForFunction(() => window.eraforge.view('TakeOffline').active, null, { timeout: 60000 });
  // Tapped again while the popup still comes in under the finger.
  for (let tries = 0; tries < 30 && (await view('TakeOffline')).active; ++tries) {
    await sleep(1000);
    await tap('TakeOffline');
  }
  await sleep(1000);
  figures.minesFps = await rate(page, gameFrames);
  await page.screenshot({ path: new URL('./mines-screen.png', import.meta.url).pathname });
  figures.minesScriptMs = await page.evaluate(() => window.eraforge.frameTimes(false));
  figures.minesFpsShareOfPlain = Math.round(figures.minesFps / figures.plainFps * 100) / 100;
} finally {
  await browser.close();
  site.close();
}
console.log(JSON.stringify(figures));
