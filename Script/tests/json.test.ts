import assert from "node:assert/strict";
import { test } from "node:test";
import { BeyondLimits, jsonBeyondLimits, measureJson, readJson } from "../src/document/json";
import { MOST } from "../src/document/limits";

// The same cases as the application's own measure is tested with: the two must agree.
test("a text's longest list and its depth are measured outside its strings", () => {
    const cases: [string, number, number, number][] = [
        ["", 0, 0, 0],
        ["[]", 1, 1, 1],
        ["[1,2,3]", 3, 3, 1],
        ['{"a":[1,2],"b":"x,y,[z{"}', 2, 3, 2],
        ['["a\\"b,c",1]', 2, 2, 1],
        ['["a\\\\",1,2]', 3, 3, 1],
        ['["open, never closed', 1, 1, 1],
        ["]],[[0,0]", 2, 3, 2],
        ["[[0,0,0],[0,0],0,[[0]]]", 4, 6, 3],
        [`[${"0,".repeat(999999)}0]`, 1000000, 1000000, 1],
        ["[".repeat(5000), 1, 1024, 1025],
    ];
    for (const [text, longest, open, deepest] of cases) {
        assert.deepEqual(measureJson(text), { longest, open, deepest }, text.slice(0, 40));
    }
});

test("a text is read only within the bounds of its lists and their depth", () => {
    const list = (entries: number) => `[${"0,".repeat(entries - 1)}0]`;
    const nested = (depth: number) => "[".repeat(depth) + "]".repeat(depth);
    assert.equal((readJson(list(MOST.entries)) as number[]).length, MOST.entries);
    assert.doesNotThrow(() => readJson(nested(MOST.nesting)));
    assert.throws(() => readJson(list(MOST.entries + 1)), BeyondLimits);
    assert.equal(
        jsonBeyondLimits(list(MOST.entries + 1)),
        "131073 entries in one list, more than the 131072 that a solution may hold",
    );
    const twoHalves = `[${"0,".repeat(MOST.entries / 2)}[${"0,".repeat(MOST.entries / 2)}0]]`;
    assert.match(jsonBeyondLimits(twoHalves) ?? "", /^131074 entries in lists inside one another/);
    assert.equal(
        jsonBeyondLimits(nested(MOST.nesting + 1)),
        "lists more than 64 deep, deeper than a solution may hold",
    );
    // What is not JSON within the bounds is the reader's to refuse.
    assert.throws(() => readJson("[0,"), SyntaxError);
});
