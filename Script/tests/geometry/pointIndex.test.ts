import assert from "node:assert/strict";
import { test } from "node:test";
import { PointIndex } from "../../src/geometry/pointIndex";
import type { Vec2 } from "../../src/geometry/vec2";

/** An entry that counts how often a search looks at it. */
class Counted {
    static looks = 0;
    constructor(private readonly at: Vec2) {}
    get point(): Vec2 {
        Counted.looks++;
        return this.at;
    }
}

test("a search looks at a few entries however many the index holds, and finds each of them", () => {
    // The corners of a plan of 140 by 140 rooms of 3 by 4 metres, and the middles of their walls.
    const index = new PointIndex<Counted>(0.1);
    const points: Vec2[] = [];
    for (let row = 0; row <= 140; row++)
        for (let column = 0; column <= 140; column++)
            points.push({ x: column * 300, y: row * 400 }, { x: column * 300 + 150, y: row * 400 });
    const entries = points.map((point) => index.add(new Counted(point)));

    Counted.looks = 0;
    points.forEach((point, place) => assert.equal(index.find({ x: point.x + 0.05, y: point.y }), entries[place]));
    assert.ok(Counted.looks / points.length < 4, `${Counted.looks / points.length} looks a search`);
    assert.equal(index.find({ x: 75, y: 0 }), undefined);
});

test("of two entries at one place, a search finds the first, also once the index has grown", () => {
    const index = new PointIndex<{ point: Vec2; name: string }>(0.5);
    index.add({ point: { x: 10, y: 10 }, name: "first" });
    index.add({ point: { x: 10.2, y: 10 }, name: "second" });
    for (let place = 0; place < 5000; place++) index.add({ point: { x: 1000 + place * 40, y: 0 }, name: "other" });
    assert.equal(index.find({ x: 10.1, y: 10 })?.name, "first");
});
