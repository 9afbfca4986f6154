/**
 * Values by object id. The engine's Map and Set compare a key with each of theirs in turn, which makes a solution of
 * thousands of elements slow to open and save; an object's own properties are found at once.
 */
export class IdMap<Value> {
    private byId: Record<number, Value> = Object.create(null);

    constructor(entries: Iterable<readonly [number, Value]> = []) {
        for (const [id, value] of entries) this.byId[id] = value;
    }

    get(id: number): Value | undefined {
        return this.byId[id];
    }

    has(id: number): boolean {
        return id in this.byId;
    }

    set(id: number, value: Value): this {
        this.byId[id] = value;
        return this;
    }

    clear(): void {
        this.byId = Object.create(null);
    }
}
