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

// Lighthouse's figures vary from run to run with the machine's load (its
// phone is simulated from the tasks this machine runs); as Lighthouse's own
// CI does, the page is audited three times and each figure is the median.
const RUNS = 3;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

fs.mkdirSync(out, { recursive: true });
const failures = [];
function budget(ok, what) {
  if (ok) {
    console.log(`ok      ${what}`);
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
  const runs = [];
  for (let i = 0; i < RUNS; i++) {
    const run = await lighthouse(url, { ...flags, onlyCategories: SCORES.map(([c]) => c) });
    if (run.lhr.runtimeError)
      budget(false, `Lighthouse ran: ${run.lhr.runtimeError.code} ${run.lhr.runtimeError.message}`);
    runs.push(run);
  }
  // The run with the median performance score is the one kept as the report.
  const byScore = [...runs].sort((a, b) => (a.lhr.categories.performance.score ?? 0) - (b.lhr.categories.performance.score ?? 0));
  save('lighthouse', byScore[Math.floor(RUNS / 2)].report);
  const lhrs = runs.map((r) => r.lhr);
  const each = (values) => `median of ${values.map((v) => Math.round(v)).join(', ')}`;
  for (const [category, least] of SCORES) {
    const scores = lhrs.map((lhr) => Math.round((lhr.categories[category].score ?? 0) * 100));
    const score = median(scores);
    const lowest = lhrs[scores.indexOf(Math.min(...scores))];
    const failed = Math.min(...scores) < 100 ? `; below full marks: ${failedAudits(lowest, category).join(', ')}` : '';
    budget(score >= least, `${category} ${score} (${each(scores)}; budget >= ${least})${failed}`);
  }
  const tbts = lhrs.map((lhr) => lhr.audits['total-blocking-time'].numericValue);
  budget(median(tbts) <= TOTAL_BLOCKING_MS,
    `total blocking time ${Math.round(median(tbts))} ms (${each(tbts)}; budget <= ${TOTAL_BLOCKING_MS} ms)`);
  // The long-tasks audit lists every main-thread task over 50 ms with its
  // duration on the simulated phone.
  const taskLists = lhrs.map((lhr) => lhr.audits['long-tasks'].details?.items ?? []);
  const longests = taskLists.map((tasks) => tasks.reduce((m, t) => Math.max(m, t.duration), 0));
  const medianRun = longests.indexOf(median(longests));
  const listed = taskLists[medianRun].slice(0, 5).map((t) => `${Math.round(t.duration)} ms at ${Math.round(t.startTime)} ms`).join(', ');
  budget(median(longests) <= LONGEST_TASK_MS,
    `longest start-up task ${Math.round(median(longests))} ms (${each(longests)}; budget <= ${LONGEST_TASK_MS} ms)${listed ? `; tasks of that run: ${listed}` : ''}`);
  const metric = (id) => {
    const values = lhrs.map((lhr) => lhr.audits[id].numericValue);
    return `${id} ${Math.round(median(values))} ms (${values.map((v) => Math.round(v)).join(', ')})`;
  };
  console.log(`     figures: ${['first-contentful-paint', 'largest-contentful-paint', 'speed-index', 'interactive', 'mainthread-work-breakdown'].map(metric).join(', ')}`);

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
console.log('every audit budget met');
