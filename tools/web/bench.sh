#!/usr/bin/env bash
# Measures this browser build against the one at REV (default: the last
# before the site), both built here (tools/web/bench.mjs says what it
# measures). A benchmark, not a test: it prints figures and their ratios.
#   tools/web/bench.sh [REV]
set -euo pipefail
cd "$(dirname "$0")/../.."
rev=${1:-$(git log --format=%H -1 --diff-filter=A -- tools/web/site.mjs)~1}
before=${TMPDIR:-/tmp}/gasgiants-web-before
rm -rf "$before"
mkdir -p "$before"
git archive "$rev" | tar -x -C "$before"
(cd "$before" && tools/web/build.sh >/dev/null)
tools/web/build.sh >/dev/null
node tools/web/bench.mjs "$before" "$before/build-web" . build-web/site
