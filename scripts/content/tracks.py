"""Track geometry: smooth closed curves resampled into road control points.

Each track is a polar curve r(t) = R0 + sum(a_k cos(k t + p_k)), stretched in x and z, with gentle
hills on y. The curve is resampled to control points about 10 units apart; the checks below run on
the same Catmull-Rom smoothing the race uses, so the figures printed are the ones a car drives.
"""

import math

SPACING = 10.0
MIN_RADIUS = 30.0
MIN_LAP = 1500.0
MIN_CLEARANCE = 60.0     # distance between two stretches of road that are not neighbours
MAX_SLOPE = 0.05


class TrackSpec:
    def __init__(self, row_id, name, kind, radius, terms, stretch=(1.0, 1.0), rotate=0.0,
                 hills=((2.0, 3, 0.0),), scene="", road=""):
        self.row_id = row_id
        self.name = name
        self.kind = kind            # "Level" or "Endless": designers' classification
        self.radius = radius
        self.terms = terms          # (k, amplitude, phase)
        self.stretch = stretch
        self.rotate = rotate
        self.hills = hills          # (height, waves per lap, phase)
        self.scene = scene
        self.road = road


def _curve(spec, t):
    r = spec.radius + sum(a * math.cos(k * t + p) for k, a, p in spec.terms)
    x = r * math.cos(t) * spec.stretch[0]
    z = r * math.sin(t) * spec.stretch[1]
    c, s = math.cos(spec.rotate), math.sin(spec.rotate)
    y = sum(h * math.sin(n * t + p) for h, n, p in spec.hills)
    return (x * c - z * s, y, x * s + z * c)


def _dist(a, b):
    return math.sqrt((a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2 + (a[2] - b[2]) ** 2)


def _dist2d(a, b):
    return math.hypot(a[0] - b[0], a[2] - b[2])


def _dense(spec, n=20000, t0=0.0):
    return [_curve(spec, t0 + 2 * math.pi * i / n) for i in range(n)]


def _straightest_start(spec):
    """Parameter of the flattest stretch, so the grid starts on a straight."""
    best_t, best_k = 0.0, None
    for i in range(360):
        t = 2 * math.pi * i / 360
        pts = [_curve(spec, t + d) for d in (-0.08, 0.0, 0.08)]
        k = 1.0 / max(_circumradius(*pts), 1e-9)
        if best_k is None or k < best_k:
            best_t, best_k = t, k
    return best_t


def resample(spec):
    t0 = _straightest_start(spec)
    dense = _dense(spec, t0=t0)
    closed = dense + [dense[0]]
    cum = [0.0]
    for i in range(1, len(closed)):
        cum.append(cum[-1] + _dist(closed[i - 1], closed[i]))
    total = cum[-1]
    count = max(8, round(total / SPACING))
    step = total / count
    points, j = [], 0
    for i in range(count):
        target = i * step
        while cum[j + 1] < target:
            j += 1
        f = (target - cum[j]) / (cum[j + 1] - cum[j])
        a, b = closed[j], closed[j + 1]
        points.append(tuple(a[c] + (b[c] - a[c]) * f for c in range(3)))
    return points


def smooth(points):
    """The race's smoothing: uniform Catmull-Rom over the closed list, 100 samples per point."""
    pts = list(points) + [points[0]]
    n = len(pts)
    c = [None] + pts + [None]
    c[0], c[n + 1] = pts[n - 2], pts[1]
    s = 100 * n
    out = []
    for i in range(s + 1):
        t = i / s
        sections = n - 1
        k = min(int(t * sections), sections - 1)
        u = t * sections - k
        a, b, cc, d = c[k], c[k + 1], c[k + 2], c[k + 3]
        out.append(tuple(0.5 * ((-a[q] + 3 * b[q] - 3 * cc[q] + d[q]) * u ** 3
                                + (2 * a[q] - 5 * b[q] + 4 * cc[q] - d[q]) * u ** 2
                                + (-a[q] + cc[q]) * u + 2 * b[q]) for q in range(3)))
    return out


def _circumradius(a, b, c):
    ab, bc, ca = _dist2d(a, b), _dist2d(b, c), _dist2d(c, a)
    cross = abs((b[0] - a[0]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[0] - a[0]))
    if cross < 1e-12:
        return float("inf")
    return ab * bc * ca / (2 * cross)


def _even(samples, step):
    """Samples re-spaced every `step` units along the path."""
    out, acc = [samples[0]], 0.0
    for i in range(1, len(samples)):
        acc += _dist(samples[i - 1], samples[i])
        if acc >= step:
            out.append(samples[i])
            acc = 0.0
    return out


def _segments_cross(p1, p2, p3, p4):
    def orient(a, b, c):
        return (b[0] - a[0]) * (c[2] - a[2]) - (b[2] - a[2]) * (c[0] - a[0])
    d1, d2 = orient(p3, p4, p1), orient(p3, p4, p2)
    d3, d4 = orient(p1, p2, p3), orient(p1, p2, p4)
    return d1 * d2 < 0 and d3 * d4 < 0


def measure(points):
    samples = smooth(points)
    lap = sum(_dist(samples[i - 1], samples[i]) for i in range(1, len(samples)))
    even = _even(samples, 2.0)
    m = len(even)
    radius = min(_circumradius(even[(i - 3) % m], even[i], even[(i + 3) % m]) for i in range(m))
    n = len(points)
    gaps = [_dist(points[i], points[(i + 1) % n]) for i in range(n)]
    crossing = any(_segments_cross(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n])
                   for i in range(n) for j in range(i + 2, n) if not (i == 0 and j == n - 1))
    # Clearance: stretches more than 200 units apart along the road must stay apart on the ground.
    coarse = _even(samples, 5.0)
    c = len(coarse)
    skip = int(200 / 5.0)
    clearance = min(_dist2d(coarse[i], coarse[j]) for i in range(c) for j in range(i + skip, c)
                    if (c - j + i) > skip)
    heights = [p[1] for p in points]
    slope = max(abs(points[(i + 1) % n][1] - points[i][1]) / gaps[i] for i in range(n))
    return {
        "points": n, "lap": lap, "min_radius": radius, "min_gap": min(gaps), "max_gap": max(gaps),
        "crossing": crossing, "clearance": clearance, "min_y": min(heights),
        "max_y": max(heights), "max_slope": slope,
    }


def check(spec, m):
    problems = []
    if m["lap"] < MIN_LAP:
        problems.append("lap %.0f below %.0f" % (m["lap"], MIN_LAP))
    if m["min_radius"] < MIN_RADIUS:
        problems.append("tightest radius %.1f below %.0f" % (m["min_radius"], MIN_RADIUS))
    if m["crossing"]:
        problems.append("crosses itself")
    if m["clearance"] < MIN_CLEARANCE:
        problems.append("clearance %.1f below %.0f" % (m["clearance"], MIN_CLEARANCE))
    if m["max_slope"] > MAX_SLOPE:
        problems.append("slope %.3f above %.2f" % (m["max_slope"], MAX_SLOPE))
    if m["min_gap"] < 8.0 or m["max_gap"] > 12.0:
        problems.append("point spacing %.2f..%.2f" % (m["min_gap"], m["max_gap"]))
    if problems:
        raise SystemExit("track %d (%s): %s" % (spec.row_id, spec.name, "; ".join(problems)))


def _num(v):
    text = "%.2f" % v
    return "0" if text in ("0.00", "-0.00") else text.rstrip("0").rstrip(".")


def content(points):
    return "^".join("*".join(_num(v) for v in p) for p in points)


TRACKS = [
    TrackSpec(1, "Sunflower Loop", "Level", 235, [(2, 70, 0.0), (3, 12, 0.0)], stretch=(1.35, 0.75),
              hills=((2.0, 2, 0.4),), scene="Env_Meadow", road="Road_Meadow"),
    TrackSpec(2, "Red Mesa Run", "Level", 240, [(3, 70, 0.5), (1, 25, 0.0), (6, 6, 0.0)],
              hills=((1.6, 3, 0.0), (0.5, 5, 1.0)), scene="Env_Mesa", road="Road_Mesa"),
    TrackSpec(3, "Harbour Lights", "Level", 235, [(2, 110, 0.0), (4, 16, 0.3)],
              stretch=(1.15, 0.95), rotate=0.3, hills=((1.5, 2, 1.2),),
              scene="Env_Harbour", road="Road_Harbour"),
    TrackSpec(4, "Frostbite Ring", "Level", 245, [(4, 45, 0.0), (1, 35, 1.0)],
              hills=((2.0, 4, 0.7),), scene="Env_Glacier", road="Road_Glacier"),
    TrackSpec(5, "Ember Ridge", "Level", 250, [(3, 55, 0.0), (2, 45, 1.1), (5, 14, 0.4)],
              hills=((2.2, 3, 0.2), (0.4, 7, 0.0)), scene="Env_Ember", road="Road_Ember"),
    TrackSpec(6, "Cloudline Circuit", "Level", 255, [(5, 28, 0.0), (2, 60, 0.6)],
              stretch=(1.05, 0.95), hills=((3.0, 2, 0.0), (0.5, 6, 0.9)),
              scene="Env_Cloud", road="Road_Cloud"),
    TrackSpec(7, "Long Coast", "Endless", 360, [(2, 100, 0.0), (3, 40, 0.8), (7, 8, 0.0)],
              stretch=(1.2, 0.9), hills=((3.0, 4, 0.0),), scene="Env_Harbour", road="Road_Coast"),
    TrackSpec(8, "Twin Valleys", "Endless", 350, [(2, 120, 0.2), (6, 16, 0.0)],
              hills=((3.5, 2, 0.3), (0.8, 5, 0.0)), scene="Env_Meadow", road="Road_Valleys"),
]


def build_all(verbose=True):
    built = {}
    for spec in TRACKS:
        points = resample(spec)
        m = measure(points)
        check(spec, m)
        built[spec.row_id] = (spec, points, m)
        if verbose:
            print("track %d %-18s %3d points  lap %7.1f  tightest radius %6.1f  clearance %6.1f  "
                  "y %.1f..%.1f  slope %.3f" % (spec.row_id, spec.name, m["points"], m["lap"],
                                                 m["min_radius"], m["clearance"], m["min_y"],
                                                 m["max_y"], m["max_slope"]))
    return built


if __name__ == "__main__":
    build_all()
