#!/usr/bin/env bash
# What a player's first minutes send to analytics, played headless through the real executable:
# analytics.jsonl holds, in order, the app's activation, the level-ups with their user property,
# the new organ's milestone, the first ads of the run and of the install and the steps of the
# watched video, each with its exact parameters; a build that is not Publish sends only the ad
# revenue; a second start sends the run's first ad again but not the install's; a killed game
# leaves only whole lines; the designer's report reads the file.
# Usage: analytics_session.sh HEARTFLOW REPORT_SCRIPT
set -euo pipefail
exe=$1
report=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/ads_settings.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

prepare() {  # folder
  write_ads_json "$work/$1/d" 1 e2e-appopen
}
run() {  # folder, flavour, seconds[, play script]
  sed "s|OUT|$work/$1|g" "${4:-$here/ads_boost_session.play}" >"$work/$1/session.play"
  "$exe" --headless --seed 3 --flavour "$2" --data-dir "$work/$1/d" --play "$work/$1/session.play" --seconds "$3" \
    --state-out "$work/$1/state.json" >"$work/$1/log.txt" 2>&1 || { echo "session $1 failed:"; tail -20 "$work/$1/log.txt"; exit 1; }
}

prepare publish
run publish publish 600
python3 - "$work/publish/d/analytics.jsonl" "$work/publish/state.json" <<'PY'
import json, re, sys
lines = open(sys.argv[1], encoding="utf-8").read().splitlines()
events = [json.loads(l) for l in lines]
def check(ok, what):
    if not ok:
        print("FAILED:", what); sys.exit(1)
for e in events:
    check(list(e) == ["service", "name", "params", "time", "wall"], f"a line's members: {list(e)}")
    check(re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z", e["wall"]), f"wall time {e['wall']}")
check(all(a["time"] <= b["time"] for a, b in zip(events, events[1:])), "lines in game-time order")
known = {"activate_app", "level", "user_property", "first_ads", "first_ads_install", "ads_reward_click",
         "ads_reward_show", "ads_reward_complete", "ads_reward_loadsuccess", "ad_inter_loaded", "ad_inter_click",
         "ad_inter_show", "ad_inter_fail", "ad_impression", "ad_impression_zuno", "PassMap", "heater",
         "af_inter_api_called", "af_rewarded_ad_eligible", "af_rewarded_ad_completed", "af_rewarded_api_called",
         "af_inter_ad_eligible", "af_inter_ad_completed"}
check({e["name"] for e in events} <= known, f"unknown events: {({e['name'] for e in events} - known)}")
four = re.compile(r"\d+\.\d{4}")
plain = re.compile(r"\d+(\.\d+)?")
# (service, name, parameter names in order, a check of the values)
expected = [
    ("social", "activate_app", [], None),
    ("analytics", "level", ["duration", "level"], lambda p: four.fullmatch(p["duration"]) and p["level"] == "1"),
    ("analytics", "user_property", ["name", "value"], lambda p: p == {"name": "Level", "value": "2"}),
    ("analytics", "level", ["duration", "level"], lambda p: p["level"] == "2"),
    ("analytics", "level", ["duration", "level"], lambda p: p["level"] == "3"),
    ("analytics", "user_property", ["name", "value"], lambda p: p == {"name": "Milestone", "value": "1_Lungs1"}),
    ("analytics", "first_ads", ["placement", "duration"], lambda p: p["placement"] == "AutoClick" and plain.fullmatch(p["duration"])),
    ("analytics", "first_ads_install", ["placement", "duration"], lambda p: p["placement"] == "AutoClick"),
    ("analytics", "ads_reward_click", ["placement"], lambda p: p["placement"] == "AutoClick"),
    ("attribution", "af_rewarded_ad_eligible", [], None),
    ("analytics", "ads_reward_show", ["placement"], lambda p: p["placement"] == "AutoClick"),
    ("attribution", "af_rewarded_ad_completed", [], None),
    ("analytics", "ads_reward_complete", ["placement"], lambda p: p["placement"] == "AutoClick"),
]
at = 0
for service, name, keys, values in expected:
    while at < len(events) and not (events[at]["service"] == service and events[at]["name"] == name and
                                    list(events[at]["params"]) == keys and (values is None or values(events[at]["params"]))):
        at += 1
    check(at < len(events), f"{service} {name} {keys} in order after the ones before")
    at += 1
first_ads = [e for e in events if e["name"] == "first_ads"]
check(len(first_ads) == 1 and abs(float(first_ads[0]["params"]["duration"]) - first_ads[0]["time"]) < 0.1,
      "one first ad, its duration the run's play time")
for e in events:
    if e["name"] == "ad_impression":
        check(list(e["params"]) == ["ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"],
              f"revenue parameters {list(e['params'])}")
        check(e["params"]["ad_platform"] == "AppLovin" and e["params"]["currency"] == "USD" and
              isinstance(e["params"]["value"], float), f"revenue values {e['params']}")
record = json.load(open(sys.argv[2]))["records"]["ALManagerAndSave"]
check(record["firstAdsOfApp"] and record["listStringTracking"][0].startswith("Tracking version: "),
      f"the progress record: {record['firstAdsOfApp']} {record['listStringTracking'][:1]}")
check("Track Milestone: 1_Lungs1" in record["listStringTracking"], "the journal has the new organ's milestone")
brain = [m for m in record["listALMilestone"] if m["bodyType"] == 1]
check(brain and brain[0]["countHeartTab"] >= 3, f"the brain's milestone counts the taps on the heart: {brain}")
print(f"publish session ok: {len(events)} events")
PY
"$report" "$work/publish/d" >"$work/publish/report.txt"
grep -q "first ad watched *[0-9]" "$work/publish/report.txt" || { echo "FAILED: the report"; cat "$work/publish/report.txt"; exit 1; }
grep -q "analytics *level " "$work/publish/report.txt" || { echo "FAILED: the report's table"; exit 1; }

# Started again: the run's first ad is sent again, the install's is not.
printf 'wait-for OfferAutoClick/btnWatchADS 300\nwait 2.5\ntap OfferAutoClick/btnWatchADS\nwait 20\n' >"$work/again.play"
run publish publish 300 "$work/again.play"
python3 - "$work/publish/d/analytics.jsonl" <<'PY'
import json, sys
events = [json.loads(l) for l in open(sys.argv[1])]
names = [e["name"] for e in events]
if names.count("activate_app") != 2 or names.count("first_ads") != 2 or names.count("first_ads_install") != 1:
    print("FAILED: second start", names.count("activate_app"), names.count("first_ads"), names.count("first_ads_install"))
    sys.exit(1)
print("second start ok")
PY

# A build that is not Publish sends the ad revenue and nothing else.
prepare normal
run normal normal 200
python3 - "$work/normal/d/analytics.jsonl" <<'PY'
import json, sys
events = [json.loads(l) for l in open(sys.argv[1])]
other = {(e["service"], e["name"]) for e in events} - {("social", "activate_app"), ("analytics", "ad_impression"),
                                                          ("analytics", "ad_impression_zuno")}
if other or not any(e["name"] == "ad_impression" for e in events):
    print("FAILED: a normal build sent", other); sys.exit(1)
print("normal build ok")
PY

# Killed while it plays: every line written is whole.
prepare killed
sed "s|OUT|$work/killed|g" "$here/ads_boost_session.play" >"$work/killed/session.play"
printf 'wait inf\n' >>"$work/killed/session.play"
"$exe" --headless --seed 3 --flavour publish --data-dir "$work/killed/d" --play "$work/killed/session.play" \
  --seconds 1000000 >"$work/killed/log.txt" 2>&1 &
pid=$!
# Killed once it has written a fair number of lines (a slow build takes longer to get there).
for _ in $(seq 600); do
  if [ -f "$work/killed/d/analytics.jsonl" ] && [ "$(wc -l <"$work/killed/d/analytics.jsonl")" -ge 20 ]; then break; fi
  sleep 0.1
done
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
python3 - "$work/killed/d/analytics.jsonl" <<'PY'
import json, sys
text = open(sys.argv[1], encoding="utf-8").read()
if not text.endswith("\n"):
    print("FAILED: the file ends inside a line"); sys.exit(1)
lines = text.splitlines()
for l in lines:
    json.loads(l)
if len(lines) < 20:
    print("FAILED: too few lines before the kill:", len(lines)); sys.exit(1)
print(f"killed game ok: {len(lines)} whole lines")
PY
