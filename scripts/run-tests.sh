#!/usr/bin/env bash
# Builds and runs the whole suite twice: a normal build, then under AddressSanitizer
# and UndefinedBehaviorSanitizer. Both runs also use a PostgreSQL server on loopback.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

pgdir=$(mktemp -d /tmp/tramonel-pg.XXXXXX)
chmod 755 "$pgdir"
trap 'scripts/pg-test.sh stop "$pgdir"' EXIT
export TRAMONEL_TEST_PG=$(scripts/pg-test.sh start "$pgdir" 55432)
# A suite that cannot reach the server fails instead of leaving its PostgreSQL rows out.
export TRAMONEL_TEST_PG_REQUIRED=1

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTRAMONEL_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"
