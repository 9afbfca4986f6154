// What the host gives every script. There are no timers, and the standard library is that of ES2016.

declare module "native" {
    const native: import("./native").Native;
    export = native;
}

declare const console: Record<"log" | "warn" | "error", (...words: unknown[]) => void>;
