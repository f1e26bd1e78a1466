// The page in headless Chromium (Debian's chromium, software GL through SwiftShader), driven by
// puppeteer-core: renders frame 600 of a seeded autoplay match, checks that the picture is a real,
// portrait frame, that a second visit finds the profile the first one stored, and measures the frame
// rate of the autoplay match.   node web/check.js URL SCREENSHOT.png
const puppeteer = require('puppeteer-core');

const [url, shot] = process.argv.slice(2);

async function colourStats(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    for (let i = 0; i < d.length; i += 4) {
      const k = (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
      counts.set(k, (counts.get(k) || 0) + 1);
    }
    const top = Math.max(...counts.values());
    return { width: c.width, height: c.height, colours: counts.size, top: top / (d.length / 4) };
  }, png);
}

async function visit(browser, query, frames, context = browser) {
  const page = await context.newPage();
  page.on('pageerror', (e) => console.error('page error: ' + String(e).split('\n')[0]));
  page.analytics = [];
  page.on('console', (m) => { if (m.text().startsWith('[analytics] ')) page.analytics.push(m.text()); });
  await page.setViewport({ width: 540, height: 960 });
  await page.goto(url + query, { waitUntil: 'load', timeout: 120000 });
  await page.waitForFunction(`window.gyroFramesDone >= ${frames}`, { timeout: 240000, polling: 500 });
  return page;
}

(async () => {
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: 'new', protocolTimeout: 300000,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  const failures = [];
  const first = await visit(browser, '?autoplay&seed=3&frames=600', 600);
  const storedBefore = await first.evaluate('window.gyroStoredFiles');
  const seconds = await first.evaluate('(window.gyroFinishedAt - window.gyroStartedAt) / 1000');
  console.log(`600 frames in ${seconds.toFixed(1)} s: ${(600 / seconds).toFixed(1)} frames per second`);
  const png = await first.screenshot({ encoding: 'base64' });
  if (shot) require('fs').writeFileSync(shot, Buffer.from(png, 'base64'));
  const stats = await colourStats(first, png);
  console.log(`frame 600: ${stats.width}x${stats.height}, ${stats.colours} colours, top colour ${(100 * stats.top).toFixed(0)}%`);
  if (!(stats.height > stats.width && stats.colours >= 60 && stats.top <= 0.6)) failures.push('frame 600 is not a real portrait picture');
  if (!first.analytics.some((line) => line.includes('"OnGameStarted"')))
    failures.push('no analytics line reached the console');

  // The drawing buffer follows the canvas's laid-out size: a larger window, then a turned phone
  // (the portrait canvas is letterboxed into the landscape window).
  for (const [width, height] of [[720, 1280], [960, 540]]) {
    await first.setViewport({ width, height });
    await new Promise((r) => setTimeout(r, 300));
    const canvas = await first.evaluate(() => {
      const c = document.getElementById('canvas');
      const box = c.getBoundingClientRect();
      return { width: c.width, height: c.height, css: [box.width, box.height], ratio: devicePixelRatio };
    });
    const want = canvas.css.map((v) => Math.round(v * canvas.ratio));
    console.log(`window ${width}x${height}: canvas draws ${canvas.width}x${canvas.height}, laid out ${canvas.css.map((v) => v.toFixed(0)).join('x')}`);
    if (Math.abs(canvas.width - want[0]) > 1 || Math.abs(canvas.height - want[1]) > 1)
      failures.push(`the canvas does not follow a ${width}x${height} window`);
  }
  // IndexedDB is written back asynchronously after the save.
  await new Promise((r) => setTimeout(r, 1000));
  await first.close();

  // Autoplay cut at a frame count runs on the fixed step: the same frame every load (on a fresh profile,
  // as the first load had: a stored one may have unlocked something that shows).
  const fresh = await browser.createBrowserContext();
  const again = await visit(browser, '?autoplay&seed=3&frames=600', 600, fresh);
  const pngAgain = await again.screenshot({ encoding: 'base64' });
  await fresh.close();
  if (pngAgain !== png) failures.push('frame 600 differs between two loads');

  const second = await visit(browser, '?autoplay&seed=4&frames=30', 30);
  const storedAfter = await second.evaluate('window.gyroStoredFiles');
  console.log(`stored files: first visit found [${storedBefore}], second found [${storedAfter}]`);
  if (storedBefore.length !== 0 || storedAfter.length === 0)
    failures.push('the second visit found nothing the first one stored');
  await second.close();

  await browser.close();
  if (failures.length) { console.error(failures.join('\n')); process.exit(1); }
})().catch((e) => { console.error(String(e).split('\n')[0]); process.exit(1); });
