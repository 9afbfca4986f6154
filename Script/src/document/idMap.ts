/**
 * Values by object id, or by any text. The engine's Map and Set compare a key with each of theirs in turn, which makes
 * a solution of thousands of elements slow to open and save, and a list of n keys cost n² to fill; an object's own
 * properties are found at once. Not ordered: iterate an `OrderedMap` where the order is kept.
 */
export class IdMap<Value, Key extends number | string = number> {
    private byKey: Record<Key, Value> = Object.create(null);

    constructor(entries: Iterable<readonly [Key, Value]> = []) {
        for (const [key, value] of entries) this.byKey[key] = value;
    }

    get(key: Key): Value | undefined {
        return this.byKey[key];
    }

    has(key: Key): boolean {
        return key in this.byKey;
    }

    set(key: Key, value: Value): this {
        this.byKey[key] = value;
        return this;
    }

    clear(): void {
        this.byKey = Object.create(null);
    }
}

/** An `IdMap` that also gives its entries in the order in which their keys first came, as a Map does. */
export class OrderedMap<Key extends number | string, Value> {
    private index = new IdMap<number, Key>();
    private keys: Key[] = [];
    private values: Value[] = [];

    constructor(entries: Iterable<readonly [Key, Value]> = []) {
        for (const [key, value] of entries) this.set(key, value);
    }

    get(key: Key): Value | undefined {
        const at = this.index.get(key);
        return at === undefined ? undefined : this.values[at];
    }

    has(key: Key): boolean {
        return this.index.has(key);
    }

    get size(): number {
        return this.keys.length;
    }

    set(key: Key, value: Value): this {
        const at = this.index.get(key);
        if (at !== undefined) {
            this.values[at] = value;
        } else {
            this.index.set(key, this.keys.length);
            this.keys.push(key);
            this.values.push(value);
        }
        return this;
    }

    clear(): void {
        this.index.clear();
        this.keys = [];
        this.values = [];
    }

    valueList(): Value[] {
        return this.values.slice();
    }

    entryList(): [Key, Value][] {
        return this.keys.map((key, at) => [key, this.values[at]]);
    }
}
