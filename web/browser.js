// Debian's chromium, headless, software GL through SwiftShader, driven by puppeteer-core; shared by the
// page check and the frame-rate measure.
const puppeteer = require('puppeteer-core');

// No frame rate limit: a figure of what the page can do, not of the display's rate.
function launch() {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: 'new', protocolTimeout: 300000,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-vsync',
      '--disable-frame-rate-limit', '--ignore-certificate-errors'],
  });
}

// Opens URL + query in a phone-sized page and waits until the game's run has stopped (frames: at least
// that many frames; 0 waits for any end).
async function visit(context, address, frames) {
  const page = await context.newPage();
  page.on('pageerror', (e) => console.error('page error: ' + String(e).split('\n')[0]));
  page.analytics = [];
  page.overlappingSyncs = 0;
  page.on('console', (m) => {
    if (m.text().startsWith('[analytics] ')) page.analytics.push(m.text());
    if (m.text().includes('FS.syncfs operations in flight')) page.overlappingSyncs++;
  });
  await page.setViewport({ width: 540, height: 960 });
  await page.goto(address, { waitUntil: 'load', timeout: 120000 });
  await page.waitForFunction(`window.gyroFramesDone >= ${Math.max(frames, 1)}`, { timeout: 240000, polling: 500 });
  return page;
}

// Seconds from the game's start to the end of its run.
function runSeconds(page) {
  return page.evaluate('(window.gyroFinishedAt - window.gyroStartedAt) / 1000');
}

module.exports = { launch, visit, runSeconds };
