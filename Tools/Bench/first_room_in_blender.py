# Draws a room that the quality benchmarks describe with Debian's blender (Cycles) and compares the means of its large
# surfaces with the benchmark's converged picture. It is a measurement, not a test; Docs/Rendering.md gives the figures
# and how to repeat them:
#
#   blender --background --factory-startup --python Tools/Bench/first_room_in_blender.py -- \
#       SCENE.json REFERENCE.reference OUT_FOLDER [--samples 4096] [--bounces 64] [--threads 8] [--rendered EXR]
#
# SCENE.json is what velora-bench writes for a room with VELORA_BENCH_PICTURES set; REFERENCE.reference is the
# converged picture that it keeps with VELORA_BENCH_REFERENCES set (the luminance of each pixel at the quarter size,
# then half the difference of its two halves, as 32-bit floats).

import argparse
import json
import math
import sys
from collections import defaultdict

from array import array

import bpy
from mathutils import Matrix, Vector

LARGE_SURFACE = 0.02
# A pixel of Cycles' picture this many times as bright as the middle of its surface is a speck, left out of the means.
OUTLIER = 20
LUMINANCE = (0.2126, 0.7152, 0.0722)


def arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("scene")
    parser.add_argument("reference")
    parser.add_argument("out")
    parser.add_argument("--samples", type=int, default=4096)
    parser.add_argument("--bounces", type=int, default=64)
    parser.add_argument("--threads", type=int, default=8)
    # A picture that an earlier run rendered, to compare again without rendering.
    parser.add_argument("--rendered")
    return parser.parse_args(sys.argv[sys.argv.index("--") + 1 :])


def node(tree, kind, operation=None, **inputs):
    made = tree.nodes.new(kind)
    if operation:
        made.operation = operation
    for name, value in inputs.items():
        made.inputs[name].default_value = value
    return made


def link(tree, output, target, slot):
    tree.links.new(output, target.inputs[slot])


def glossy_parts(cosine, alpha, samples=2048):
    """Of light from all around, what a GGX lobe of Smith masking reflects towards an eye at the cosine: the part that
    scales with the reflectance head on and the part that does not, as the tracer's own table holds them."""
    to_eye = (math.sqrt(max(1 - cosine * cosine, 0.0)), 0.0, cosine)
    stretched = Vector((alpha * to_eye[0], alpha * to_eye[1], to_eye[2])).normalized()
    across = stretched.x * stretched.x + stretched.y * stretched.y
    first = Vector((-stretched.y, stretched.x, 0)) / math.sqrt(across) if across > 0 else Vector((1, 0, 0))
    second = stretched.cross(first)
    scaling = 0.0
    rest = 0.0
    for index in range(samples):
        # A stratified pattern over the square is enough for a mean that changes slowly.
        u = ((index + 0.5) / samples, (index * 0.6180339887498949) % 1.0)
        radius = math.sqrt(u[0])
        turn = 2 * math.pi * u[1]
        t1 = radius * math.cos(turn)
        mix = 0.5 * (1 + stretched.z)
        t2 = (1 - mix) * math.sqrt(max(0.0, 1 - t1 * t1)) + mix * radius * math.sin(turn)
        normal = first * t1 + second * t2 + stretched * math.sqrt(max(0.0, 1 - t1 * t1 - t2 * t2))
        half = Vector((alpha * normal.x, alpha * normal.y, max(normal.z, 1e-6))).normalized()
        facing = sum(to_eye[axis] * half[axis] for axis in range(3))
        to_light_z = 2 * facing * half.z - to_eye[2]
        if to_light_z <= 0:
            continue
        squared = alpha * alpha
        masking = 2 * to_light_z / (to_light_z + math.sqrt(squared + (1 - squared) * to_light_z * to_light_z))
        grazing = (1 - min(max(facing, 0.0), 1.0)) ** 5
        scaling += (1 - grazing) * masking
        rest += grazing * masking
    return scaling / samples, rest / samples


def diffuse_ramp(tree, look):
    """The tracer's diffuse lobe gets what its glossy lobe leaves: the base colour times 1 minus the glossy lobe's
    albedo, which depends on the cosine to the eye, made up for the light lost between facets as the tracer does. A
    colour ramp over the layer weight's facing (1 minus the cosine) holds it. (A metal's glossy lobe is left a
    dielectric's in surface_shader; the rooms compared have no metal.)"""
    alpha = max(look["roughness"], 0.0) ** 2
    metallic = look.get("metallic", 0.0)
    base = look["baseColor"]
    head_on = [0.04 + (channel - 0.04) * metallic for channel in base]
    facing = node(tree, "ShaderNodeLayerWeight", Blend=0.5)
    ramp = tree.nodes.new("ShaderNodeValToRGB")
    ramp.color_ramp.interpolation = "LINEAR"
    stops = 32
    elements = ramp.color_ramp.elements
    elements[0].position = 0
    elements[1].position = 1
    for index in range(1, stops - 1):
        elements.new(index / (stops - 1))
    for element in elements:
        scaling, rest = glossy_parts(max(1 - element.position, 1e-3), max(alpha, 0.02**2))
        single = max(scaling + rest, 1e-3)
        colour = []
        for channel, reflectance in zip(base, head_on):
            reflected = min((reflectance * scaling + rest) * (1 + reflectance * (1 / single - 1)), 1.0)
            colour.append(channel * (1 - metallic) * (1 - reflected))
        element.color = (*colour, 1)
    link(tree, facing.outputs["Facing"], ramp, 0)
    return ramp.outputs["Color"]


def surface_shader(tree, look):
    """Lambert diffuse under a specular lobe of a dielectric with the same roughness, as the tracer's lobes are: the
    glossy lobe scatters once between facets, and the diffuse lobe has what the glossy one leaves, so that together
    they reflect no more than the surface's colour. (The tracer makes up a little for the light that bounces between
    facets, a few thousandths of the light of a rough wall; with Cycles' lobe that follows those bounces, a wall
    reflects 2 to 3 % more than the tracer's.)"""
    diffuse = node(tree, "ShaderNodeBsdfDiffuse", Roughness=0.0)
    link(tree, diffuse_ramp(tree, look), diffuse, "Color")
    specular = node(tree, "ShaderNodeBsdfPrincipled", **{"Base Color": (0, 0, 0, 1), "Specular": 0.5})
    specular.distribution = "GGX"
    specular.inputs["Roughness"].default_value = look["roughness"]
    both = tree.nodes.new("ShaderNodeAddShader")
    link(tree, diffuse.outputs[0], both, 0)
    link(tree, specular.outputs[0], both, 1)
    return both.outputs[0]


def material_of(look, name):
    material = bpy.data.materials.new(name)
    material.use_nodes = True
    tree = material.node_tree
    tree.nodes.clear()
    out = tree.nodes.new("ShaderNodeOutputMaterial")
    shader = surface_shader(tree, look)
    if look["translucent"]:
        # A pane reflects as a dielectric; of the rest, the share of its opacity shows the pane as a surface and the
        # rest passes straight through.
        through = node(tree, "ShaderNodeBsdfTransparent", Color=(1, 1, 1, 1))
        pane = node(tree, "ShaderNodeMixShader", Fac=look["opacity"])
        link(tree, through.outputs[0], pane, 1)
        link(tree, shader, pane, 2)
        mirror = node(tree, "ShaderNodeBsdfGlossy", Color=(1, 1, 1, 1), Roughness=0.0)
        # Schlick's reflectance of 4 % head on, on either face alike: a thin pane has no total internal reflection.
        facing = node(tree, "ShaderNodeLayerWeight", Blend=0.5)
        fifth = node(tree, "ShaderNodeMath", operation="POWER")
        fifth.inputs[1].default_value = 5
        link(tree, facing.outputs["Facing"], fifth, 0)
        reflected = node(tree, "ShaderNodeMath", operation="MULTIPLY_ADD")
        link(tree, fifth.outputs[0], reflected, 0)
        reflected.inputs[1].default_value = 0.96
        reflected.inputs[2].default_value = 0.04
        glass = tree.nodes.new("ShaderNodeMixShader")
        link(tree, reflected.outputs[0], glass, 0)
        link(tree, pane.outputs[0], glass, 1)
        link(tree, mirror.outputs[0], glass, 2)
        shader = glass.outputs[0]
    link(tree, shader, out, "Surface")
    return material


def add_box(index, box, materials):
    low, high = Vector(box["min"]), Vector(box["max"])
    mesh = bpy.data.meshes.new(f"box{index}")
    corners = [Vector((x, y, z)) for x in (low.x, high.x) for y in (low.y, high.y) for z in (low.z, high.z)]
    faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    mesh.from_pydata(corners, [], faces)
    mesh.update()
    look = json.dumps(box["material"], sort_keys=True)
    if look not in materials:
        materials[look] = material_of(box["material"], f"look{len(materials)}")
    mesh.materials.append(materials[look])
    thing = bpy.data.objects.new(f"box{index}", mesh)
    columns = box["toWorldByColumns"]
    thing.matrix_world = Matrix([[columns[4 * c + r] for c in range(4)] for r in range(4)])
    bpy.context.scene.collection.objects.link(thing)


def add_ground(light):
    reach = 1e6
    mesh = bpy.data.meshes.new("ground")
    height = light["groundHeight"]
    mesh.from_pydata([(-reach, -reach, height), (reach, -reach, height), (reach, reach, height), (-reach, reach, height)],
                     [], [(0, 1, 2, 3)])
    material = bpy.data.materials.new("ground")
    material.use_nodes = True
    tree = material.node_tree
    tree.nodes.clear()
    out = tree.nodes.new("ShaderNodeOutputMaterial")
    matte = node(tree, "ShaderNodeBsdfDiffuse", Color=(*light["groundAlbedo"], 1), Roughness=0.0)
    link(tree, matte.outputs[0], out, "Surface")
    mesh.materials.append(material)
    thing = bpy.data.objects.new("ground", mesh)
    bpy.context.scene.collection.objects.link(thing)


def add_sun(light):
    irradiance = light["sunIrradiance"]
    strongest = max(irradiance)
    if strongest <= 0:
        return
    sun = bpy.data.lights.new("sun", "SUN")
    sun.energy = strongest
    sun.color = tuple(channel / strongest for channel in irradiance)
    sun.angle = 2 * math.acos(min(light["sunCosine"], 1.0))
    thing = bpy.data.objects.new("sun", sun)
    # A sun lamp shines along its own -Z.
    thing.rotation_euler = Vector(light["toSun"]).to_track_quat("Z", "Y").to_euler()
    bpy.context.scene.collection.objects.link(thing)


def add_sky(light):
    """The sky as the tracer lights with it, as a panorama that depends on the height above the horizon alone."""
    width, height = 64, 2048
    shape = light["skyShape"]
    sky = light["skyLight"]
    pixels = array("f")
    for row in range(height):
        elevation = ((row + 0.5) / height - 0.5) * math.pi
        up = math.sin(elevation)
        value = 0.0
        if up > 0:
            at = up * (len(shape) - 1)
            below = int(at)
            above = min(below + 1, len(shape) - 1)
            value = shape[below] + (shape[above] - shape[below]) * (at - below)
        pixels.extend([sky[0] * value, sky[1] * value, sky[2] * value, 1.0] * width)
    image = bpy.data.images.new("sky", width, height, float_buffer=True)
    image.pixels.foreach_set(pixels)
    world = bpy.data.worlds.new("sky")
    world.use_nodes = True
    tree = world.node_tree
    tree.nodes.clear()
    out = tree.nodes.new("ShaderNodeOutputWorld")
    texture = tree.nodes.new("ShaderNodeTexEnvironment")
    texture.image = image
    texture.interpolation = "Linear"
    background = node(tree, "ShaderNodeBackground", Strength=1.0)
    link(tree, texture.outputs[0], background, 0)
    link(tree, background.outputs[0], out, "Surface")
    bpy.context.scene.world = world


def add_camera(camera):
    lens = bpy.data.cameras.new("eye")
    lens.sensor_fit = "HORIZONTAL"
    lens.angle = math.radians(camera["horizontalFieldOfView"])
    lens.clip_start = 5
    lens.clip_end = 1e7
    thing = bpy.data.objects.new("eye", lens)
    right, up, forward = (Vector(camera[name]) for name in ("right", "up", "forward"))
    rotation = Matrix((right, up, -forward)).transposed()
    thing.matrix_world = Matrix.Translation(Vector(camera["location"])) @ rotation.to_4x4()
    bpy.context.scene.collection.objects.link(thing)
    bpy.context.scene.camera = thing
    return thing


def in_sun(scene, depsgraph, where, normal, light, translucent):
    """Whether the sun's middle is seen from a point, through panes."""
    to_sun = Vector(light["toSun"])
    if max(light["sunIrradiance"]) <= 0 or to_sun.z <= 0 or normal.dot(to_sun) <= 0:
        return False
    origin = where + normal * 0.05
    for _ in range(16):
        hit, at, _, _, thing, _ = scene.ray_cast(depsgraph, origin, to_sun, distance=1e6)
        if not hit:
            return True
        if thing.name not in translucent:
            return False
        origin = at + to_sun * 0.05
    return False


def surface_keys(camera, scene_json):
    """For each pixel, the material, facing and plane that its middle shows, as the benchmark groups them, and whether
    the sun lights it there: a patch of sun is judged apart from the shade around it, for its light is direct."""
    width, height = camera["width"], camera["height"]
    tangent = math.tan(math.radians(camera["horizontalFieldOfView"]) / 2)
    eye = Vector(camera["location"])
    right, up, forward = (Vector(camera[name]) for name in ("right", "up", "forward"))
    depsgraph = bpy.context.evaluated_depsgraph_get()
    scene = bpy.context.scene
    translucent = {f"box{index}" for index, box in enumerate(scene_json["boxes"]) if box["material"]["translucent"]}
    keys = [[None] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            across = (2 * (x + 0.5) / width - 1) * tangent
            down = (1 - 2 * (y + 0.5) / height) * tangent * height / width
            direction = (forward + across * right + down * up).normalized()
            hit, where, normal, _, thing, _ = scene.ray_cast(depsgraph, eye, direction, distance=1e6)
            if not hit or thing.name == "ground":
                continue
            look = thing.material_slots[0].material.name
            facing = tuple(round(c * 50) for c in normal)
            sunny = in_sun(scene, depsgraph, where, normal, scene_json["light"], translucent)
            keys[y][x] = (look, facing, round(normal.dot(where) / 2), sunny)
    return keys


def render(args):
    scene = bpy.context.scene
    scene.render.engine = "CYCLES"
    scene.cycles.device = "CPU"
    scene.cycles.samples = args.samples
    scene.cycles.use_adaptive_sampling = False
    scene.cycles.use_denoising = False
    for kind in ("max_bounces", "diffuse_bounces", "glossy_bounces", "transmission_bounces"):
        setattr(scene.cycles, kind, args.bounces)
    # Passing through a pane is no bounce, for the tracer as for light sampled through a window: with fewer bounces
    # the panes still let the light through.
    scene.cycles.transparent_max_bounces = 64
    scene.cycles.volume_bounces = 0
    scene.cycles.sample_clamp_direct = 0
    scene.cycles.sample_clamp_indirect = 0
    scene.cycles.caustics_reflective = True
    scene.cycles.caustics_refractive = True
    scene.cycles.blur_glossy = 0
    scene.cycles.pixel_filter_type = "BOX"
    scene.cycles.filter_width = 1.0
    scene.render.threads_mode = "FIXED"
    scene.render.threads = args.threads
    scene.view_settings.view_transform = "Standard"
    scene.view_settings.look = "None"
    scene.view_settings.exposure = 0
    scene.view_settings.gamma = 1
    scene.render.image_settings.file_format = "OPEN_EXR"
    scene.render.image_settings.color_depth = "32"
    scene.render.filepath = f"{args.out}/cycles-{args.bounces}.exr"
    if not args.rendered:
        bpy.ops.render.render(write_still=True)
    image = bpy.data.images.load(args.rendered or scene.render.filepath)
    width, height = image.size
    pixels = array("f", [0.0]) * (width * height * 4)
    image.pixels.foreach_get(pixels)
    # Rows from the top, as the benchmark's pictures are.
    return [
        [sum(pixels[4 * (row * width + x) + c] * LUMINANCE[c] for c in range(3)) for x in range(width)]
        for row in reversed(range(height))
    ]


def main():
    args = arguments()
    with open(args.scene) as file:
        scene_json = json.load(file)
    bpy.ops.wm.read_factory_settings(use_empty=True)
    camera = scene_json["camera"]
    width, height = camera["width"], camera["height"]
    scene = bpy.context.scene
    scene.render.resolution_x, scene.render.resolution_y = width, height
    scene.render.resolution_percentage = 100
    materials = {}
    for index, box in enumerate(scene_json["boxes"]):
        add_box(index, box, materials)
    add_ground(scene_json["light"])
    add_sun(scene_json["light"])
    add_sky(scene_json["light"])
    add_camera(camera)

    theirs = render(args)
    ours = array("f")
    with open(args.reference, "rb") as file:
        ours.fromfile(file, width * height)
    keys = surface_keys(camera, scene_json)
    pixels = defaultdict(list)
    for y in range(height):
        for x in range(width):
            if keys[y][x] is not None:
                pixels[keys[y][x]].append((y, x))
    looks = {material.name: json.loads(look) for look, material in materials.items()}
    mean = lambda values: sum(values) / len(values)
    whole_ours = mean(ours)
    whole_theirs = mean([value for row in theirs for value in row])
    print(f"\nPictures: {width} x {height}; Cycles {args.samples} samples, {args.bounces} bounces")
    print(f"Whole picture: ours / Cycles = {whole_ours / whole_theirs:.3f}")
    print("| surface (colour; facing; plane, cm; sun or shade) | share | ours | Cycles | ours / Cycles | left out |")
    print("|---|---|---|---|---|---|")
    for key, places in sorted(pixels.items(), key=lambda entry: -len(entry[1])):
        # A patch of sun is shown from a quarter of a large surface's share, for its light is all direct.
        least = LARGE_SURFACE / 4 if key[3] else LARGE_SURFACE
        if len(places) < least * width * height or looks[key[0]]["translucent"]:
            continue
        # A few pixels of Cycles' picture are specks hundreds of times as bright as the surface around them: by their
        # brightness, one sample in each met the sun's disk itself. At a thousand samples each moves a surface's mean
        # by several per cent, so they are left out of both means, and counted.
        middle = sorted(theirs[y][x] for y, x in places)[len(places) // 2]
        kept = [(y, x) for y, x in places if theirs[y][x] <= OUTLIER * middle]
        mine = mean([ours[y * width + x] for y, x in kept])
        other = mean([theirs[y][x] for y, x in kept])
        colour = ", ".join(f"{c:.2f}" for c in looks[key[0]]["baseColor"])
        facing = tuple(c / 50 for c in key[1])
        lit = "sun" if key[3] else "shade"
        print(f"| {colour}; {facing}; {key[2] * 2}; {lit} | {len(places) / (width * height):.1%} | {mine:.4f} "
              f"| {other:.4f} | {mine / other if other > 0 else math.nan:.3f} | {len(places) - len(kept)} |")

main()
