import assert from "node:assert/strict";
import { test } from "node:test";
import { Ids, RESERVED_IDS } from "../src/document/ids";

test("a run of ids lies wholly between the reserved ones and is never given again", () => {
    const ids = new Ids();
    const [first, second] = RESERVED_IDS as [number, number];
    ids.restart(first - 3);
    const run = ids.nextRun(6);
    assert.equal(run, second + 1, "it passes over both reserved ids");
    assert.equal(ids.next(), run + 6);
    ids.restart(1);
    assert.deepEqual([ids.nextRun(3), ids.nextRun(1), ids.next()], [1, 4, 5]);
});
