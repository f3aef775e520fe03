// The command line's scan as a short Node.js script would do it, the peer of cli.recordsN.ratio_vs_node.
//
// usage: node printRows.js HOST CA_FILE CREATURE_FILE CSV_FILE
// Fetches https://HOST/map/data/37.807976/-122.475876 (the test CA trusted), picks the records with the
// program's record pattern and writes them to CSV_FILE as the program's command line writes them with
// /scomma, the same file as printRows.py --csv writes (see there). The seconds from the reply in memory
// to the file closed go to stderr as "parse_write SECONDS". Node.js's own modules only.
'use strict';
const fs = require('fs');
const https = require('https');

const RECORD = /"expiration_time":(.*?),"pokemonId":"(.*?)","latitude":(.*?),"longitude":(.*?),/gi;
const CENTRE = [37.807976, -122.475876];
const TITLES = ['精灵ID', '精灵名字', '纬度', '精度', '消失时间', '消失时刻', '剩余时间', '距中心(米)', '方向', '特别关注'];
const COMPASS = ['北', '东北', '东', '东南', '南', '西南', '西', '西北'];
const EARTH_RADIUS_METRES = 6371000.0;
const RADIANS = Math.PI / 180;

const rounded = (v) => (v >= 0 ? Math.floor(v + 0.5) : -Math.floor(-v + 0.5));
const two = (n) => String(n).padStart(2, '0');

function shortLongitude(degrees) {
  let d = degrees % 360;
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

function distanceAndBearing(latitude, longitude) {
  const lat1 = CENTRE[0] * RADIANS;
  const lat2 = latitude * RADIANS;
  const halfLat = ((latitude - CENTRE[0]) * RADIANS) / 2;
  const dlng = shortLongitude(longitude - CENTRE[1]) * RADIANS;
  const a = Math.sin(halfLat) ** 2 + Math.cos(lat1) * Math.cos(lat2) * Math.sin(dlng / 2) ** 2;
  const distance = 2 * EARTH_RADIUS_METRES * Math.asin(Math.sqrt(Math.min(1, a)));
  const y = Math.sin(dlng) * Math.cos(lat2);
  const x = Math.cos(lat1) * Math.sin(lat2) - Math.sin(lat1) * Math.cos(lat2) * Math.cos(dlng);
  let bearing = 0;
  if (x !== 0 || y !== 0) {
    bearing = Math.atan2(y, x) / RADIANS;
    if (bearing < 0) bearing += 360;
    if (bearing >= 360) bearing = 0;
  }
  return [distance, bearing];
}

function timeLeft(left) {
  if (left <= 0) return '已消失';
  if (left < 60) return `还剩 ${left}秒`;
  if (left < 3600) return `还剩 ${Math.floor(left / 60)}分${left % 60}秒`;
  if (left < 86400) return `还剩 ${Math.floor(left / 3600)}小时${Math.floor((left % 3600) / 60)}分`;
  return `还剩 ${Math.floor(left / 86400)}天${Math.floor((left % 86400) / 3600)}小时`;
}

function offsetText(minutes) {
  const m = Math.abs(minutes);
  return `${minutes < 0 ? '-' : '+'}${two(Math.floor(m / 60))}:${two(m % 60)}`;
}

function csvField(field) {
  if (field && (field[0] === ' ' || field[field.length - 1] === ' ' || /[,"\r\n]/.test(field))) {
    return '"' + field.replace(/"/g, '""') + '"';
  }
  return field;
}

function write(body, creatureFile, csvFile) {
  const started = process.hrtime.bigint();
  const text = new TextDecoder('gbk').decode(body);
  const lines = new TextDecoder('gbk')
    .decode(fs.readFileSync(creatureFile))
    .split('\r\n')
    .filter((line) => line)
    .map((line) => line.split('----'));
  const names = new Map();
  const now = Math.floor(Date.now() / 1000);
  const out = [TITLES.join(',')];
  for (const [, expiry, creature, latitude, longitude] of text.matchAll(RECORD)) {
    if (!names.has(creature)) {
      const line = lines.find((f) => f[0].includes(creature));
      names.set(creature, line ? (line.length > 1 ? line[1] : '') : creature);
    }
    let seconds, shown, iso;
    if (expiry.length === 10) {
      seconds = ((Number(expiry) + 2 ** 31) % 2 ** 32) - 2 ** 31;
      const t = new Date((seconds + 8 * 3600) * 1000);
      const date = `${t.getUTCFullYear()}-${t.getUTCMonth() + 1}-${two(t.getUTCDate())}`;
      const clock = `${two(t.getUTCHours())}:${two(t.getUTCMinutes())}:${two(t.getUTCSeconds())}`;
      shown = `${date} ${clock}`;
      iso = `${String(t.getUTCFullYear()).padStart(4, '0')}-${two(t.getUTCMonth() + 1)}-${two(t.getUTCDate())}T${clock}+08:00`;
    } else {
      seconds = Math.floor(Number(expiry) / 1000);
      const t = new Date(seconds * 1000);
      const clock = `${two(t.getHours())}:${two(t.getMinutes())}:${two(t.getSeconds())}`;
      shown = `${t.getFullYear()}-${t.getMonth() + 1}-${t.getDate()} ${clock}`;
      const date = `${String(t.getFullYear()).padStart(4, '0')}-${two(t.getMonth() + 1)}-${two(t.getDate())}`;
      iso = `${date}T${clock}${offsetText(-t.getTimezoneOffset())}`;
    }
    const [distance, bearing] = distanceAndBearing(Number(latitude), Number(longitude));
    const direction = `${COMPASS[Math.floor((bearing + 22.5) / 45) % 8]} ${rounded(bearing) % 360}°`;
    const cells = [creature, names.get(creature), latitude, longitude, shown, iso, timeLeft(seconds - now),
      String(rounded(distance)), direction, '否'];
    out.push(cells.map(csvField).join(','));
  }
  fs.writeFileSync(csvFile, '\ufeff' + out.join('\r\n') + '\r\n');
  process.stderr.write(`parse_write ${(Number(process.hrtime.bigint() - started) / 1e9).toFixed(6)}\n`);
}

function main() {
  const [host, caFile, creatureFile, csvFile] = process.argv.slice(2);
  const [name, port] = host.split(':');
  const request = https.get({host: name, port: Number(port || 443), ca: fs.readFileSync(caFile),
    path: `/map/data/${CENTRE[0]}/${CENTRE[1]}`}, (reply) => {
    const chunks = [];
    reply.on('data', (chunk) => chunks.push(chunk));
    reply.on('end', () => write(Buffer.concat(chunks), creatureFile, csvFile));
  });
  request.on('error', (error) => {
    process.stderr.write(`printRows.js: ${error.message}\n`);
    process.exit(1);
  });
}

main();
