import { triangulate, type Polygon } from "./polygon";
import { cross, directionTo, distance, dot, leftOf, subtract, type Vec2 } from "./vec2";

/** Texture coordinates count metres, so that a material is at its true scale on every surface. */
const CENTIMETRES_PER_UV = 100;

/** Flat lists: three numbers for each position and normal, two for each texture coordinate, one group per triangle. */
export interface Mesh {
    readonly positions: Float64Array;
    readonly normals: Float32Array;
    readonly uvs: Float32Array;
    readonly triangles: Int32Array;
    readonly groups: Int32Array;
}

type NumberArray = Float64Array | Float32Array | Int32Array;

/**
 * A list of numbers that grows by doubling. The shell of a large home has thousands of meshes, and plain arrays of
 * numbers would each be grown step by step and then searched through by every collection of the script's garbage.
 */
class Numbers<Kind extends NumberArray> {
    private data: Kind;
    length = 0;

    constructor(private readonly make: (size: number) => Kind) {
        this.data = make(48);
    }

    push3(a: number, b: number, c: number): void {
        if (this.length + 3 > this.data.length) this.grow();
        this.data[this.length] = a;
        this.data[this.length + 1] = b;
        this.data[this.length + 2] = c;
        this.length += 3;
    }

    push2(a: number, b: number): void {
        if (this.length + 2 > this.data.length) this.grow();
        this.data[this.length] = a;
        this.data[this.length + 1] = b;
        this.length += 2;
    }

    push1(a: number): void {
        if (this.length + 1 > this.data.length) this.grow();
        this.data[this.length] = a;
        this.length += 1;
    }

    /** A copy of exactly its length. */
    done(): Kind {
        return this.data.slice(0, this.length) as Kind;
    }

    private grow(): void {
        const larger = this.make(this.data.length * 2);
        larger.set(this.data);
        this.data = larger;
    }
}

/** One vertical edge of an upright surface. */
export interface Post {
    readonly point: Vec2;
    readonly normal: Vec2;
    /** Centimetres along the surface. */
    readonly u: number;
}

/** The posts of a flat upright surface that faces to the left. Surfaces in one plane continue each other's texture. */
export function flatPosts(points: readonly Vec2[]): Post[] {
    const along = directionTo(points[0], points[points.length - 1]);
    return points.map((point) => ({ point, normal: leftOf(along), u: dot(point, along) }));
}

/** Builds a mesh of level and upright surfaces. A triangle (a, b, c) faces towards (c - a) x (b - a). */
export class MeshBuilder {
    private readonly positions = new Numbers((size) => new Float64Array(size));
    private readonly normals = new Numbers((size) => new Float32Array(size));
    private readonly uvs = new Numbers((size) => new Float32Array(size));
    private readonly triangles = new Numbers((size) => new Int32Array(size));
    private readonly groups = new Numbers((size) => new Int32Array(size));

    /** What has been built so far. */
    get mesh(): Mesh {
        return {
            positions: this.positions.done(),
            normals: this.normals.done(),
            uvs: this.uvs.done(),
            triangles: this.triangles.done(),
            groups: this.groups.done(),
        };
    }

    /** A level surface that faces up (1) or down (-1). */
    level(polygon: Polygon, z: number, facing: 1 | -1, group: number): void {
        const { points, triangles } = triangulate(polygon);
        const first = this.vertexCount();
        for (let pointIndex = 0; pointIndex < points.length; pointIndex++) {
            const point = points[pointIndex];
            this.vertex(point, z, 0, 0, facing, point.x * facing, point.y);
        }
        for (let index = 0; index < triangles.length; index += 3) {
            const a = triangles[index];
            const b = triangles[index + 1];
            const c = triangles[index + 2];
            const facesUp = cross(subtract(points[c], points[a]), subtract(points[b], points[a])) > 0;
            if (facesUp === facing > 0) this.triangle(first + a, first + b, first + c, group);
            else this.triangle(first + a, first + c, first + b, group);
        }
    }

    /** An upright surface that faces to the left of the way from one post to the next. */
    upright(from: Post, to: Post, bottom: number, top: number, group: number): void {
        if (top <= bottom || distance(from.point, to.point) < 1e-4) return;
        const first = this.vertexCount();
        this.vertex(from.point, bottom, from.normal.x, from.normal.y, 0, from.u, -bottom);
        this.vertex(from.point, top, from.normal.x, from.normal.y, 0, from.u, -top);
        this.vertex(to.point, bottom, to.normal.x, to.normal.y, 0, to.u, -bottom);
        this.vertex(to.point, top, to.normal.x, to.normal.y, 0, to.u, -top);
        this.triangle(first, first + 2, first + 1, group);
        this.triangle(first + 1, first + 2, first + 3, group);
    }

    flatUpright(from: Vec2, to: Vec2, bottom: number, top: number, group: number): void {
        const posts = flatPosts([from, to]);
        this.upright(posts[0], posts[1], bottom, top, group);
    }

    private vertexCount(): number {
        return this.positions.length / 3;
    }

    private vertex(point: Vec2, z: number, nx: number, ny: number, nz: number, u: number, v: number): void {
        this.positions.push3(point.x, point.y, z);
        this.normals.push3(nx, ny, nz);
        this.uvs.push2(u / CENTIMETRES_PER_UV, v / CENTIMETRES_PER_UV);
    }

    private triangle(a: number, b: number, c: number, group: number): void {
        this.triangles.push3(a, b, c);
        this.groups.push1(group);
    }
}
