// Reads the pack with mdb-reader, a Jet reader independent of libmdb, and
// compares it with the quran-json package it was built from.
// Usage: node readback.mjs <divette.mdb> <quran-json folder> <sha256 of the password> [jet 3 code page]
// Exit 0: no differences; 1: differences or mdb-reader is not installed.
import { createHash } from "node:crypto";
import { readFileSync } from "node:fs";
import { jet3Recoder } from "../jet/jet3text.mjs";

const [packFile, packageFolder, passwordHash, jet3CodePage] = process.argv.slice(2);
const recode = jet3CodePage ? jet3Recoder(jet3CodePage) : (value) => value;

let MDBReader;
try {
  ({ default: MDBReader } = await import("mdb-reader"));
} catch {
  console.log("mdb-reader is not installed (setup.sh runs npm ci)");
  process.exit(1);
}

const differences = [];
const check = (same, description) => {
  if (!same) differences.push(description);
};

const suras = (language) =>
  JSON.parse(readFileSync(`${packageFolder}/dist/quran_${language}.json`, "utf8"));

// The English name as the sura list shows it: transliteration, then the meaning.
const listName = ({ transliteration, translation }) =>
  !translation || translation.toLowerCase() === transliteration.toLowerCase()
    ? transliteration
    : `${transliteration} (${translation})`;

// A sura's verse texts as the pack holds them: each after its number within
// the sura, "26. ", and each run of equal neighbouring texts after the run's
// range, "26-27. ".
const numbered = (verses) => {
  const texts = verses.map((verse) => verse.translation);
  const result = [];
  for (let start = 0; start < texts.length; ) {
    let end = start;
    while (end + 1 < texts.length && texts[end + 1] === texts[start]) end++;
    const number = end === start ? `${start + 1}` : `${start + 1}-${end + 1}`;
    for (let v = start; v <= end; v++) result.push(`${number}. ${texts[v]}`);
    start = end + 1;
  }
  return result;
};

const reader = new MDBReader(readFileSync(packFile));
const password = recode(reader.getPassword() ?? "");
check(createHash("sha256").update(password).digest("hex") === passwordHash,
      "the database password is not the build setting's");
check(reader.getTableNames().join() === "divet",
      `tables ${reader.getTableNames().join()} where only divet belongs`);

const table = reader.getTable("divet");
const columns = table.getColumns().map(({ name, type }) => `${name}:${type}`).join();
check(columns === "sure:text,Sura:text,Length:integer,location:integer,Ayet:memo,Verse:memo",
      `columns ${columns}`);

const rows = table.getData().map((row) =>
  Object.fromEntries(Object.entries(row).map(([column, value]) => [column, recode(value)])));
const turkish = suras("tr");
const english = suras("en");
const ayet = turkish.flatMap((sura) => numbered(sura.verses));
const verse = english.flatMap((sura) => numbered(sura.verses));
// Anchors written by hand: Bakara 26 and 27 share one Turkish text.
check(ayet[7 + 25].startsWith("26-27. Allah sivrisineği") && ayet[7 + 26].startsWith("26-27. Allah sivrisineği"),
      "Bakara 26 and 27 are not numbered 26-27 in the source's Turkish");
check(verse[7 + 25].startsWith("26. Indeed, Allah is not timid"), "Al-Baqarah 26 is not numbered 26");
check(rows.length === 6236, `${rows.length} rows where 6236 belong`);

let total = 0;
let nextFirst = 1;
rows.forEach((row, r) => {
  check(row.Ayet === ayet[r], `row ${r + 1} Ayet`);
  check(row.Verse === verse[r], `row ${r + 1} Verse`);
  if (r < 114) {
    check(row.sure === turkish[r].translation, `sura ${r + 1} sure`);
    check(row.Sura === listName(english[r]), `sura ${r + 1} Sura`);
    check(row.Length === turkish[r].total_verses, `sura ${r + 1} Length ${row.Length}`);
    check(row.location === nextFirst, `sura ${r + 1} location ${row.location} where ${nextFirst} belongs`);
    total += row.Length;
    nextFirst = row.location + row.Length;
  } else {
    check([row.sure, row.Sura, row.Length, row.location].every((value) => value === null),
          `row ${r + 1} has sura values`);
  }
});
check(total === 6236, `the counts add up to ${total}`);

console.log(`mdb-reader: ${differences.length} differences`);
for (const line of differences.slice(0, 10)) console.log(`  ${line}`);
process.exit(differences.length === 0 ? 0 : 1);
