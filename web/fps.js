// Frames per second of a seeded autoplay match in the page (headless Chromium, SwiftShader, no frame
// rate limit): runs to frame SHORT and to frame LONG on the fixed step, each on a fresh profile, and
// prints the rate between the two, which leaves the start-up out.   node web/fps.js URL [SHORT LONG]
const browser = require('./browser');

const [url, short = 600, long = 3000] = process.argv.slice(2).map((v, i) => (i ? Number(v) : v));

(async () => {
  const runs = [];
  for (const frames of [short, long]) {
    // A browser of its own each time: a fresh profile, and the default context, the one that keeps to
    // no frame rate limit (a second context is held to the display's rate). Enough matches that the
    // run ends at its frame count rather than with the first match.
    const chromium = await browser.launch();
    const page = await browser.visit(chromium, `${url}?autoplay&seed=3&matches=100&frames=${frames}`, frames);
    runs.push({ frames: await page.evaluate('window.gyroFramesDone'), seconds: await browser.runSeconds(page) });
    await chromium.close();
  }
  console.log(((runs[1].frames - runs[0].frames) / (runs[1].seconds - runs[0].seconds)).toFixed(1));
})().catch((e) => { console.error(String(e).split('\n')[0]); process.exit(1); });
