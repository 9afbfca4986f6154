import { triangulate, type Polygon } from "./polygon";
import { cross, directionTo, distance, dot, leftOf, subtract, type Vec2 } from "./vec2";

/** Texture coordinates count metres, so that a material is at its true scale on every surface. */
const CENTIMETRES_PER_UV = 100;

/** Flat lists: three numbers for each position and normal, two for each texture coordinate, one group per triangle. */
export interface Mesh {
    readonly positions: number[];
    readonly normals: number[];
    readonly uvs: number[];
    readonly triangles: number[];
    readonly groups: number[];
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
    readonly mesh: Mesh = { positions: [], normals: [], uvs: [], triangles: [], groups: [] };

    /** A level surface that faces up (1) or down (-1). */
    level(polygon: Polygon, z: number, facing: 1 | -1, group: number): void {
        const { points, triangles } = triangulate(polygon);
        const first = this.vertexCount();
        for (const point of points) this.vertex(point, z, 0, 0, facing, point.x * facing, point.y);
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
        for (const { point, normal, u } of [from, to]) {
            this.vertex(point, bottom, normal.x, normal.y, 0, u, -bottom);
            this.vertex(point, top, normal.x, normal.y, 0, u, -top);
        }
        this.triangle(first, first + 2, first + 1, group);
        this.triangle(first + 1, first + 2, first + 3, group);
    }

    flatUpright(from: Vec2, to: Vec2, bottom: number, top: number, group: number): void {
        const [start, end] = flatPosts([from, to]);
        this.upright(start, end, bottom, top, group);
    }

    private vertexCount(): number {
        return this.mesh.positions.length / 3;
    }

    private vertex(point: Vec2, z: number, nx: number, ny: number, nz: number, u: number, v: number): void {
        this.mesh.positions.push(point.x, point.y, z);
        this.mesh.normals.push(nx, ny, nz);
        this.mesh.uvs.push(u / CENTIMETRES_PER_UV, v / CENTIMETRES_PER_UV);
    }

    private triangle(a: number, b: number, c: number, group: number): void {
        this.mesh.triangles.push(a, b, c);
        this.mesh.groups.push(group);
    }
}
