#!/usr/bin/env bash
# Measures this browser build against the one at REV (default: the last
# before the site), both built here (tools/web/bench.mjs says what it
# measures). A benchmark, not a test: it prints figures and their ratios.
#   tools/web/bench.sh [REV]     (today's figures: REV = main before a change)
set -euo pipefail
cd "$(dirname "$0")/../.."
rev=${1:-$(git log --format=%H -1 --diff-filter=A -- tools/web/site.mjs)~1}
before=${TMPDIR:-/tmp}/gasgiants-web-before
rm -rf "$before"
mkdir -p "$before"
git archive "$rev" | tar -x -C "$before"
# The page's icons are drawn by the native game: this tree's serves both.
ln -s "$PWD/build" "$before/build"
(cd "$before" && tools/web/build.sh >/dev/null)
tools/web/build.sh >/dev/null
# A build from before the site serves its build folder as it is.
served=$before/build-web/site
[ -d "$served" ] || served=$before/build-web
node tools/web/bench.mjs "$before" "$served" . build-web/site
