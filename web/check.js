// The page in headless Chromium (Debian's chromium, software GL through SwiftShader), driven by
// puppeteer-core: renders frame 600 of a seeded autoplay match, checks that the picture is a real,
// portrait frame, plays one whole match and checks that a second visit finds it in the stored profile,
// asks the game's fetch client for answers from a local https server (web/answer-server.py), and
// measures the frame rate of the autoplay match (the browser's frame rate limit off, so the figure is
// what the page can do rather than the display's rate).   node web/check.js URL SCREENSHOT.png
const browser = require('./browser');

const [url, shot] = process.argv.slice(2);

// The far end for the HTTP client: a certificate made for this run, web/answer-server.py on it.
async function startAnswerServer() {
  const { execFileSync, spawn } = require('child_process');
  const path = require('path');
  const dir = require('fs').mkdtempSync(path.join(require('os').tmpdir(), 'gyro-answers-'));
  execFileSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '1', '-subj', '/CN=127.0.0.1',
    '-keyout', path.join(dir, 'key.pem'), '-out', path.join(dir, 'cert.pem')], { stdio: 'ignore' });
  const server = spawn('python3', [path.join(__dirname, 'answer-server.py'), path.join(dir, 'cert.pem'),
    path.join(dir, 'key.pem')], { stdio: ['ignore', 'pipe', 'inherit'] });
  const seen = [];
  const ports = await new Promise((resolve, reject) => {
    let pending = '';
    server.stdout.on('data', (chunk) => {
      pending += chunk;
      let line;
      while ((line = pending.indexOf('\n')) >= 0) {
        const message = JSON.parse(pending.slice(0, line));
        pending = pending.slice(line + 1);
        if (message.seen) seen.push(message.seen); else resolve(message);
      }
    });
    server.on('exit', (code) => reject(new Error(`answer-server.py stopped (${code})`)));
  });
  // A port nobody listens on: asked for at once, refused at once.
  const closed = await new Promise((resolve) => {
    const probe = require('net').createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
  return { ports, closed, seen, stop: () => { server.kill(); require('fs').rmSync(dir, { recursive: true }); } };
}

// One GET through the game's HTTP client in the page, polled as the game's frames would.
function httpGet(page, address) {
  return page.evaluate(async (u) => {
    const id = Module.ccall('gyroHttpGet', 'number', ['string'], [u]);
    for (let i = 0; i < 300; i++) {
      Module._gyroHttpPoll();
      const answer = window.gyroHttpAnswers && window.gyroHttpAnswers[id];
      if (answer) return answer;
      await new Promise((r) => setTimeout(r, 50));
    }
    return null;
  }, address);
}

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

function visit(context, query, frames) {
  return browser.visit(context, url + query, frames);
}

// Saves reach IndexedDB asynchronously; a reload before they have would lose them.
async function savesWritten(page) {
  await page.waitForFunction('!window.gyroSaves || window.gyroSaves.written + window.gyroSaves.failed === window.gyroSaves.asked', { timeout: 30000, polling: 100 });
  return page.evaluate('window.gyroSaves || { asked: 0, written: 0, failed: 0 }');
}

(async () => {
  const chromium = await browser.launch();
  const failures = [];
  let checks = 0;
  const check = (ok, failure) => { checks++; if (!ok) failures.push(failure); };
  const first = await visit(chromium, '?autoplay&seed=3&frames=600', 600);
  const storedBefore = await first.evaluate('window.gyroStoredFiles');
  const seconds = await browser.runSeconds(first);
  console.log(`600 frames in ${seconds.toFixed(1)} s: ${(600 / seconds).toFixed(1)} frames per second`);
  const png = await first.screenshot({ encoding: 'base64' });
  if (shot) require('fs').writeFileSync(shot, Buffer.from(png, 'base64'));
  const stats = await colourStats(first, png);
  console.log(`frame 600: ${stats.width}x${stats.height}, ${stats.colours} colours, top colour ${(100 * stats.top).toFixed(0)}%`);
  check(stats.height > stats.width && stats.colours >= 60 && stats.top <= 0.6, 'frame 600 is not a real portrait picture');
  check(first.analytics.some((line) => line.includes('"OnGameStarted"')), 'no analytics line reached the console');

  // The drawing buffer follows the canvas's laid-out size: a larger window, then a turned phone
  // (the portrait canvas is letterboxed into the landscape window).
  for (const [width, height] of [[720, 1280], [960, 540]]) {
    await first.setViewport({ width, height });
    // The page lays the canvas out again on its next frames; a slow machine may take a while.
    await first.waitForFunction(() => {
      const c = document.getElementById('canvas');
      const box = c.getBoundingClientRect();
      return Math.abs(c.width - Math.round(box.width * devicePixelRatio)) <= 1 &&
        Math.abs(c.height - Math.round(box.height * devicePixelRatio)) <= 1;
    }, { timeout: 15000, polling: 100 }).catch(() => null);
    const canvas = await first.evaluate(() => {
      const c = document.getElementById('canvas');
      const box = c.getBoundingClientRect();
      return { width: c.width, height: c.height, css: [box.width, box.height], ratio: devicePixelRatio };
    });
    const want = canvas.css.map((v) => Math.round(v * canvas.ratio));
    console.log(`window ${width}x${height}: canvas draws ${canvas.width}x${canvas.height}, laid out ${canvas.css.map((v) => v.toFixed(0)).join('x')}`);
    check(Math.abs(canvas.width - want[0]) <= 1 && Math.abs(canvas.height - want[1]) <= 1,
      `the canvas does not follow a ${width}x${height} window`);
  }
  await savesWritten(first);
  await first.close();

  // Autoplay cut at a frame count runs on the fixed step: the same frame every load (on a fresh profile,
  // as the first load had: a stored one may have unlocked something that shows).
  const fresh = await chromium.createBrowserContext();
  const again = await visit(fresh, '?autoplay&seed=3&frames=600', 600);
  const pngAgain = await again.screenshot({ encoding: 'base64' });
  await fresh.close();
  check(pngAgain === png, 'frame 600 differs between two loads');

  // One whole match, several frames per animation frame, then a second visit of the same browser
  // profile: the games played it finds are one more than the match visit started with.
  const match = await visit(chromium, '?autoplay&seed=4&matches=1&steps=8', 0);
  const before = await match.evaluate('window.gyroProfile');
  const matchFrames = await match.evaluate('window.gyroFramesDone');
  const saves = await savesWritten(match);
  await match.close();
  check(saves.asked > 0 && !saves.failed, `${saves.failed} of ${saves.asked} saves reached IndexedDB with an error`);
  console.log(`saves: ${saves.asked} asked, ${saves.written} written; write-backs overlapping: ${match.overlappingSyncs}`);
  check(match.overlappingSyncs === 0, `${match.overlappingSyncs} saves were written back while another still was`);
  const second = await visit(chromium, '?autoplay&seed=4&frames=30', 30);
  const after = await second.evaluate('window.gyroProfile');
  const storedAfter = await second.evaluate('window.gyroStoredFiles');

  // The HTTP client in the page: https only, refused before anything is sent otherwise, and an error
  // answer or no answer at all told apart.
  const answers = await startAnswerServer();
  const https = `https://127.0.0.1:${answers.ports.https}`;
  const cases = [
    { what: 'a good answer', address: `${https}/answer`, sent: 'https:/answer',
      want: (a) => a.code === 200 && !a.networkError && !a.httpError && a.error === '' && a.text === '{"server":"gyro"}' },
    { what: 'an http address', address: `http://127.0.0.1:${answers.ports.http}/plain`, sent: null,
      want: (a) => a.networkError && a.code === 0 && a.error.includes('https') },
    { what: 'an error answer', address: `${https}/missing`, sent: 'https:/missing',
      want: (a) => a.httpError && !a.networkError && a.code === 404 && a.text === 'no such answer' },
    { what: 'no server', address: `https://127.0.0.1:${answers.closed}/answer`, sent: null,
      want: (a) => a.networkError && !a.httpError && a.code === 0 && a.error === 'no answer' },
  ];
  for (const c of cases) {
    const answer = await httpGet(second, c.address);
    console.log(`fetch, ${c.what}: ${JSON.stringify(answer)}`);
    check(answer && c.want(answer), `fetch, ${c.what}: unexpected ${JSON.stringify(answer)}`);
  }
  // The server tells what it saw on its own pipe, which may come after the answer.
  for (let i = 0; i < 100 && !cases.every((c) => !c.sent || answers.seen.includes(c.sent)); i++)
    await new Promise((r) => setTimeout(r, 50));
  const sent = answers.seen;
  answers.stop();
  console.log(`the answer server saw [${sent}]`);
  check(cases.every((c) => !c.sent || sent.includes(c.sent)) && !sent.some((p) => p.startsWith('http:')),
    'fetch: the requests the server saw are not the https ones asked for');
  await second.close();
  console.log(`one match in ${matchFrames} frames: games played ${before && before.gameCount} before, ${after && after.gameCount} on the next visit`);
  console.log(`stored files: first visit found [${storedBefore}], a later one found [${storedAfter}]`);
  check(storedBefore.length === 0 && storedAfter.length > 0, 'a later visit found nothing the first one stored');
  check(before && after && after.gameCount === before.gameCount + 1,
    'the next visit does not find the match just played in the games played');

  // Played by touch on a phone, no autoplay: the title comes up on a fresh profile, a tap on the start
  // button (where the game says it is) starts a match. The button's place is in drawing-buffer pixels
  // from the lower left corner; the tap is in the page's CSS pixels.
  const phone = await chromium.createBrowserContext();
  const touch = await phone.newPage();
  touch.on('pageerror', (e) => console.error('page error: ' + String(e).split('\n')[0]));
  const touchAnalytics = [];
  let touchOverlappingSyncs = 0;
  touch.on('console', (m) => {
    if (m.text().startsWith('[analytics] ')) touchAnalytics.push(m.text());
    if (m.text().includes('FS.syncfs operations in flight')) touchOverlappingSyncs++;
  });
  await touch.emulate({ userAgent: 'Mozilla/5.0 (Linux; Android 13) Mobile',
    viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: false } });
  await touch.goto(url + '?seed=3', { waitUntil: 'load', timeout: 120000 });
  await touch.waitForFunction('Module._gyroPublishStartButton && (Module._gyroPublishStartButton(), window.gyroStartButton)',
    { timeout: 240000, polling: 250 });
  // The title's buttons fade in: the place is read once it has held still for half a second.
  const buttonPlace = () => touch.evaluate(() => (Module._gyroPublishStartButton(), JSON.stringify(window.gyroStartButton)));
  for (let last = await buttonPlace(), i = 0; i < 60; i++) {
    await new Promise((r) => setTimeout(r, 500));
    const now = await buttonPlace();
    if (now === last && now !== 'null') break;
    last = now;
  }
  const tapAt = await touch.evaluate(() => {
    Module._gyroPublishStartButton();
    const b = window.gyroStartButton;
    const c = document.getElementById('canvas');
    const box = c.getBoundingClientRect();
    return b && { x: box.left + (b.x + b.width / 2) / c.width * box.width,
      y: box.top + (1 - (b.y + b.height / 2) / c.height) * box.height, button: b };
  });
  console.log(`touch: start button ${JSON.stringify(tapAt && tapAt.button)}, tapped at ${tapAt && [tapAt.x, tapAt.y].map((v) => v.toFixed(0))}`);
  // A tap on the title, well above the button, starts nothing: the menu stays in front (a start hides
  // it at once; the match's own start line comes only after its loading).
  const starts = () => touchAnalytics.filter((line) => line.includes('"OnGameStarted"')).length;
  const title = await touch.evaluate(() => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    return { x: box.left + box.width / 2, y: box.top + box.height * 0.1 };
  });
  await touch.touchscreen.tap(title.x, title.y);
  await new Promise((r) => setTimeout(r, 1000));
  const menuStays = await touch.evaluate(() => (Module._gyroPublishStartButton(), !!window.gyroStartButton));
  check(menuStays && starts() === 0, 'a tap on the title, away from the start button, started a match');
  const startedBefore = starts();
  if (tapAt) await touch.touchscreen.tap(tapAt.x, tapAt.y);
  const deadline = Date.now() + 60000;
  while (Date.now() < deadline && starts() <= startedBefore) await new Promise((r) => setTimeout(r, 250));
  check(tapAt && starts() > startedBefore,
    'a tap on the start button on a touch screen did not start a match');
  // In the match a finger held on the arena (away from the buttons) puts the ring in the attack stance;
  // lifted, it defends again.
  const ring = () => touch.evaluate(() => (Module._gyroPublishPlayerRing(), window.gyroPlayerRing));
  const arena = await touch.evaluate(() => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    return { x: box.left + box.width * 0.7, y: box.top + box.height * 0.45 };
  });
  await touch.waitForFunction(() => (Module._gyroPublishPlayerRing(), window.gyroPlayerRing === 'defend'),
    { timeout: 60000, polling: 250 }).catch(() => null);
  const input = () => touch.evaluate(() => JSON.stringify(window.gyroPlayerInput));
  const resting = await ring();
  // A small machine drawing the phone's full-density canvas in software may take longer than a second
  // per frame, so the stance is awaited frame by frame rather than read after a fixed pause.
  const stance = (want) => touch.waitForFunction((w) => (Module._gyroPublishPlayerRing(), window.gyroPlayerRing === w),
    { timeout: 30000, polling: 100 }, want).then(() => want, () => null).then(async (got) => got || ring());
  await touch.touchscreen.touchStart(arena.x, arena.y);
  const heldSince = Date.now();
  const held = await stance('attack');
  const heldAfter = Date.now() - heldSince;
  const heldInput = await input();
  await touch.touchscreen.touchEnd();
  const liftedSince = Date.now();
  const lifted = await stance('defend');
  console.log(`touch: ring ${resting} at rest, ${held} with a finger held (after ${heldAfter} ms), ` +
    `${lifted} once lifted (after ${Date.now() - liftedSince} ms)`);
  check(resting === 'defend' && held === 'attack' && lifted === 'defend',
    `a held finger does not switch the ring to attack and back (${resting}, ${held}, ${lifted}; ` +
    `input with the finger held ${heldInput}, lifted ${await input()})`);
  // A first start saves several things at once (device id, settings, the profile): each must wait for
  // the write-back before it.
  const touchSaves = await savesWritten(touch);
  console.log(`touch: saves ${touchSaves.asked} asked, ${touchSaves.written} written; write-backs overlapping: ${touchOverlappingSyncs}`);
  check(touchOverlappingSyncs === 0 && !touchSaves.failed,
    `on a first start ${touchOverlappingSyncs} saves were written back while another still was`);
  await phone.close();

  await chromium.close();
  if (failures.length) console.error(failures.join('\n'));
  console.log(`web: ${checks - failures.length} passed, ${failures.length} failed`);
  process.exit(failures.length ? 1 : 0);
})().catch((e) => { console.error(String(e).split('\n')[0]); process.exit(1); });
