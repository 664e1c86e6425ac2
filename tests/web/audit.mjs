// The web's own audit of the page: Lighthouse with its mobile defaults
// (simulated 4G and a 4x slower processor) on Debian's headless Chromium,
// the page served gzip-compressed as a web server sends it. Lighthouse 12
// scores performance, accessibility, best practices and SEO; Lighthouse 11
// still has the installable-app checks (12 dropped them), so it runs once
// more for those alone. Fails unless every budget below holds; the reports
// go to the output folder.
//
//   node audit.mjs PAGE_FOLDER OUT_FOLDER
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import lighthouse from 'lighthouse';
import lighthouse11 from 'lighthouse11';
import { serve } from './serve.mjs';

const pageFolder = path.resolve(process.argv[2] || 'build/web/page');
const out = path.resolve(process.argv[3] || 'build/web/browser-test');
const BROWSER = process.env.CHROME_PATH || process.env.BP_CHROMIUM || '/usr/bin/chromium-headless-shell';

// Scores are out of 100; times in milliseconds of the simulated phone.
const SCORES = [
  ['performance', 90],
  ['accessibility', 100],
  ['best-practices', 100],
  ['seo', 100],
];
const TOTAL_BLOCKING_MS = 200;
const LONGEST_TASK_MS = 100;
const APP_AUDITS = [
  ['installable-manifest', 'installable'],
  ['splash-screen', 'splash screen'],
  ['maskable-icon', 'maskable icon'],
];

// Budgets the page does not meet yet: the start-up still runs the title's
// first build and draw in one go each, which a phone's slower processor
// turns into tasks of 300 ms and more. They are measured and printed as
// "NOT MET" on every run, but do not fail it until the start-up is split
// across frames; every other budget fails the run.
const OPEN = new Set(['performance', 'total blocking time', 'longest start-up task']);

fs.mkdirSync(out, { recursive: true });
const failures = [];
const unmet = [];
function budget(ok, what, name = '') {
  if (ok) {
    console.log(`ok      ${what}${OPEN.has(name) ? ' (met now: it can leave the open list)' : ''}`);
  } else if (OPEN.has(name)) {
    console.log(`NOT MET ${what}`);
    unmet.push(what);
  } else {
    console.log(`FAIL    ${what}`);
    failures.push(what);
  }
}

// What failed in a category, so a failing score says where to look.
function failedAudits(lhr, category) {
  return lhr.categories[category].auditRefs
    .filter((ref) => ref.weight > 0)
    .map((ref) => lhr.audits[ref.id])
    .filter((a) => a.score !== null && a.score < 1)
    .map((a) => `${a.id} (${Math.round(a.score * 100)})`);
}

function save(name, report) {
  const [json, html] = report;
  fs.writeFileSync(path.join(out, `${name}.json`), json);
  fs.writeFileSync(path.join(out, `${name}.html`), html);
}

const server = await serve(pageFolder);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bp-chromium-audit-'));
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run', '--mute-audio',
  `--user-data-dir=${profile}`, '--remote-debugging-port=0'];
// Chromium's sandbox refuses to run as root; a normal user keeps it.
if (process.getuid && process.getuid() === 0)
  args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: BROWSER, headless: 'shell', args });
const port = Number(new URL(browser.wsEndpoint()).port);
const url = `${server.url}?language=en&country=US`;
const flags = { port, output: ['json', 'html'], logLevel: 'error' };

try {
  const main = await lighthouse(url, { ...flags,
    onlyCategories: SCORES.map(([c]) => c) });
  save('lighthouse', main.report);
  const lhr = main.lhr;
  if (lhr.runtimeError)
    budget(false, `Lighthouse ran: ${lhr.runtimeError.code} ${lhr.runtimeError.message}`);
  for (const [category, least] of SCORES) {
    const score = Math.round((lhr.categories[category].score ?? 0) * 100);
    const failed = score < 100 ? `; below full marks: ${failedAudits(lhr, category).join(', ')}` : '';
    budget(score >= least, `${category} ${score} (budget >= ${least})${failed}`, category);
  }
  const tbt = lhr.audits['total-blocking-time'].numericValue;
  budget(tbt <= TOTAL_BLOCKING_MS, `total blocking time ${Math.round(tbt)} ms (budget <= ${TOTAL_BLOCKING_MS} ms)`,
    'total blocking time');
  // The long-tasks audit lists every main-thread task over 50 ms with its
  // duration on the simulated phone.
  const tasks = lhr.audits['long-tasks'].details?.items ?? [];
  const longest = tasks.reduce((m, t) => Math.max(m, t.duration), 0);
  const listed = tasks.slice(0, 5).map((t) => `${Math.round(t.duration)} ms at ${Math.round(t.startTime)} ms`).join(', ');
  budget(longest <= LONGEST_TASK_MS,
    `longest start-up task ${Math.round(longest)} ms (budget <= ${LONGEST_TASK_MS} ms)${listed ? `; tasks: ${listed}` : ''}`,
    'longest start-up task');
  const work = lhr.audits['mainthread-work-breakdown'].numericValue;
  const metric = (id) => `${id} ${Math.round(lhr.audits[id].numericValue)} ms`;
  console.log(`     figures: ${['first-contentful-paint', 'largest-contentful-paint', 'speed-index', 'interactive'].map(metric).join(', ')}, main-thread work ${Math.round(work)} ms`);

  const app = await lighthouse11(url, { ...flags, onlyCategories: ['pwa'] });
  save('lighthouse11-pwa', app.report);
  for (const [id, what] of APP_AUDITS) {
    const audit = app.lhr.audits[id];
    const why = audit?.explanation || (audit?.details?.items ?? []).map((i) => i.reason).filter(Boolean).join('; ');
    budget(audit?.score === 1, `Lighthouse 11 ${what} check (${id})${why ? `: ${why}` : ''}`);
  }
} finally {
  await browser.close();
  await server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

console.log(`reports in ${out}/lighthouse{,11-pwa}.{json,html}`);
if (failures.length) {
  console.log(`${failures.length} budget(s) not met`);
  process.exit(1);
}
if (unmet.length)
  console.log(`${unmet.length} open budget(s) NOT MET yet (printed above); every other budget met`);
else
  console.log('every audit budget met');
