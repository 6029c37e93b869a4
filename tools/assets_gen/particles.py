"""Particle descriptions (XML property lists) and their small textures."""
import base64
import gzip
import io
import math

from .draw import Pic, heart_pts, hsv, star_pts, teardrop_pts

GL_ONE = 1
GL_SRC_ALPHA = 770
GL_ONE_MINUS_SRC_ALPHA = 771

# Keys written into every description, in this order.
KEYS = [
    "configName", "maxParticles", "duration", "emissionRate", "emitterType", "angle", "angleVariance",
    "speed", "speedVariance", "gravityx", "gravityy", "radialAcceleration", "radialAccelVariance",
    "tangentialAcceleration", "tangentialAccelVariance", "particleLifespan", "particleLifespanVariance",
    "startParticleSize", "startParticleSizeVariance", "finishParticleSize", "finishParticleSizeVariance",
    "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha",
    "startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue", "startColorVarianceAlpha",
    "finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha",
    "finishColorVarianceRed", "finishColorVarianceGreen", "finishColorVarianceBlue", "finishColorVarianceAlpha",
    "sourcePositionx", "sourcePositiony", "sourcePositionVariancex", "sourcePositionVariancey",
    "rotationStart", "rotationStartVariance", "rotationEnd", "rotationEndVariance",
    "maxRadius", "maxRadiusVariance", "minRadius", "minRadiusVariance", "rotatePerSecond", "rotatePerSecondVariance",
    "blendFuncSource", "blendFuncDestination", "textureFileName", "textureImageData",
]


def tex_star():
    p = Pic(32, 32)
    p.poly(star_pts(16, 16, 15, 6.5, 5), (255, 255, 255, 255))
    return p.result()


def tex_circle():
    p = Pic(32, 32)
    p.circle(16, 16, 15, ("rad", (16, 16), 15, [(0, (255, 255, 255, 255)), (0.5, (255, 255, 255, 200)), (1, (255, 255, 255, 0))]))
    return p.result()


def tex_sparkle():
    p = Pic(32, 32)
    p.circle(16, 16, 6, (255, 255, 255, 255))
    p.poly(star_pts(16, 16, 15, 2.5, 4, 90), (255, 255, 255, 255))
    return p.result()


def tex_drop():
    p = Pic(16, 24)
    p.poly(teardrop_pts(8, 8, 6, 14, 90), (255, 255, 255, 255))
    return p.result()


def tex_bubble():
    p = Pic(32, 32)
    p.circle(16, 16, 14, (255, 255, 255, 90), (255, 255, 255, 255), 1.5)
    p.circle(11, 21, 3.5, (255, 255, 255, 255))
    return p.result()


def tex_smoke():
    p = Pic(48, 48)
    p.circle(24, 24, 23, ("rad", (24, 24), 23, [(0, (255, 255, 255, 200)), (1, (255, 255, 255, 0))]))
    return p.result()


def tex_confetti():
    p = Pic(20, 12)
    p.rrect(1, 1, 19, 11, 3, (255, 255, 255, 255))
    return p.result()


def tex_heart():
    p = Pic(32, 32)
    p.poly(heart_pts(16, 16, 14), (255, 255, 255, 255))
    return p.result()


def tex_flower():
    from .figures import flower
    p = Pic(36, 36)
    flower(p, 18, 18, 16, (255, 255, 255, 255), (255, 220, 120, 255))
    return p.result()


def tex_petal(n):
    """pl2 <n>.png: five petal and flower textures for falling flowers."""
    from .figures import flower
    p = Pic(40, 40)
    if n == 1:
        p.poly(teardrop_pts(20, 12, 8, 24, 90), (255, 150, 20, 255), (200, 90, 0, 255), 1.5)
    elif n == 2:
        p.poly(heart_pts(20, 20, 16), (235, 40, 70, 255), (160, 20, 40, 255), 1.5)
    elif n == 3:
        flower(p, 20, 20, 17, (255, 120, 180, 255), (255, 230, 90, 255))
    elif n == 4:
        flower(p, 20, 20, 17, (255, 210, 40, 255), (230, 120, 0, 255))
    else:
        flower(p, 20, 20, 17, (255, 255, 255, 255), (250, 200, 60, 255))
    return p.result()


TEXTURES = {
    "particle_star.png": tex_star, "particle_circle.png": tex_circle, "particle_sparkle.png": tex_sparkle,
    "particle_drop.png": tex_drop, "particle_bubble.png": tex_bubble, "particle_smoke.png": tex_smoke,
    "particle_confetti.png": tex_confetti, "particle_heart.png": tex_heart, "particle_flower.png": tex_flower,
}


def texture_image(name):
    if name.startswith("pl2 "):
        return tex_petal(int(name[4:-4]))
    return TEXTURES[name]()


def base(**kw):
    d = dict(
        maxParticles=60, duration=0.2, emitterType=0, angle=90.0, angleVariance=180.0,
        speed=200.0, speedVariance=60.0, gravityx=0.0, gravityy=0.0, radialAcceleration=0.0, radialAccelVariance=0.0,
        tangentialAcceleration=0.0, tangentialAccelVariance=0.0, particleLifespan=1.0, particleLifespanVariance=0.3,
        startParticleSize=30.0, startParticleSizeVariance=10.0, finishParticleSize=10.0, finishParticleSizeVariance=4.0,
        start=(1.0, 1.0, 1.0, 1.0), startVar=(0.0, 0.0, 0.0, 0.0), finish=(1.0, 1.0, 1.0, 0.0), finishVar=(0.0, 0.0, 0.0, 0.0),
        sourcePositionx=0.0, sourcePositiony=0.0, sourcePositionVariancex=0.0, sourcePositionVariancey=0.0,
        rotationStart=0.0, rotationStartVariance=0.0, rotationEnd=0.0, rotationEndVariance=0.0,
        maxRadius=0.0, maxRadiusVariance=0.0, minRadius=0.0, minRadiusVariance=0.0, rotatePerSecond=0.0, rotatePerSecondVariance=0.0,
        blendFuncSource=GL_ONE, blendFuncDestination=GL_ONE_MINUS_SRC_ALPHA, textureFileName="particle_star.png",
    )
    d.update(kw)
    return d


def burst(n, dur, **kw):
    """A finite burst: all particles leave within dur seconds."""
    return base(maxParticles=n, duration=dur, emissionRate=n / max(dur, 0.01), **kw)


def stream(n, life, **kw):
    """An endless emitter that keeps about n particles alive."""
    return base(maxParticles=n, duration=-1.0, particleLifespan=life, emissionRate=n / life, **kw)


ADD = dict(blendFuncSource=GL_ONE, blendFuncDestination=GL_ONE)

EMITTERS = {
    # finite bursts
    "Flower.plist": burst(60, 0.25, textureFileName="particle_flower.png", speed=300.0, speedVariance=90.0, gravityy=-350.0,
                          particleLifespan=1.3, startParticleSize=34.0, finishParticleSize=24.0, start=(1.0, 0.55, 0.75, 1.0),
                          startVar=(0.0, 0.35, 0.25, 0.0), finish=(1.0, 0.8, 0.3, 0.0), rotationEnd=360.0, rotationEndVariance=180.0),
    "sparkel3.plist": burst(50, 0.2, textureFileName="particle_sparkle.png", speed=220.0, particleLifespan=0.9,
                            start=(1.0, 0.95, 0.6, 1.0), finish=(1.0, 0.6, 1.0, 0.0), **ADD),
    "sparkel1.plist": burst(40, 0.2, textureFileName="particle_sparkle.png", speed=160.0, particleLifespan=0.8,
                            startParticleSize=26.0, start=(0.8, 1.0, 1.0, 1.0), finish=(1.0, 1.0, 0.6, 0.0), **ADD),
    "Tool_Completion.plist": burst(70, 0.25, speed=260.0, particleLifespan=1.0, start=(1.0, 0.85, 0.2, 1.0),
                                   startVar=(0.0, 0.15, 0.2, 0.0), finish=(1.0, 0.4, 0.7, 0.0), rotationEnd=180.0, rotationEndVariance=180.0),
    "ToolCompleteParticle.plist": burst(60, 0.2, emitterType=1, maxRadius=170.0, maxRadiusVariance=30.0, minRadius=0.0,
                                        rotatePerSecond=160.0, rotatePerSecondVariance=40.0, particleLifespan=1.0,
                                        start=(1.0, 0.5, 0.8, 1.0), startVar=(0.0, 0.3, 0.2, 0.0), finish=(0.6, 0.6, 1.0, 0.0)),
    "ToolCompleteParticle1.plist": burst(60, 0.2, textureFileName="particle_heart.png", speed=240.0, gravityy=-120.0,
                                         particleLifespan=1.1, start=(1.0, 0.3, 0.5, 1.0), startVar=(0.0, 0.2, 0.2, 0.0),
                                         finish=(1.0, 0.7, 0.8, 0.0)),
    "successParticles.plist": burst(80, 0.3, textureFileName="particle_confetti.png", speed=320.0, speedVariance=120.0,
                                    gravityy=-420.0, particleLifespan=1.4, startParticleSize=20.0, finishParticleSize=18.0,
                                    start=(0.6, 0.6, 0.6, 1.0), startVar=(0.4, 0.4, 0.4, 0.0), finish=(0.6, 0.6, 0.6, 0.2),
                                    finishVar=(0.4, 0.4, 0.4, 0.0), rotationEnd=720.0, rotationEndVariance=360.0),
    "color_star_particle.plist": burst(50, 0.2, speed=200.0, particleLifespan=0.9, startParticleSize=28.0,
                                       start=(0.7, 0.7, 0.7, 1.0), startVar=(0.3, 0.3, 0.3, 0.0), finish=(1.0, 1.0, 1.0, 0.0),
                                       rotationEnd=270.0, rotationEndVariance=90.0),
    "full_clean.plist": burst(220, 0.6, textureFileName="particle_confetti.png", angle=90.0, angleVariance=70.0, speed=700.0,
                              speedVariance=250.0, gravityy=-650.0, particleLifespan=2.2, particleLifespanVariance=0.5,
                              startParticleSize=24.0, finishParticleSize=22.0, sourcePositionVariancex=260.0, sourcePositionVariancey=60.0,
                              start=(0.6, 0.6, 0.6, 1.0), startVar=(0.4, 0.4, 0.4, 0.0), finish=(0.6, 0.6, 0.6, 0.6),
                              finishVar=(0.4, 0.4, 0.4, 0.0), rotationEnd=720.0, rotationEndVariance=360.0),
    # endless emitters
    "FlowerFolling.plist": stream(36, 12.0, textureFileName="pl2 1.png", angle=270.0, angleVariance=15.0, speed=90.0,
                                  speedVariance=30.0, gravityx=8.0, gravityy=-4.0, particleLifespanVariance=2.0,
                                  startParticleSize=34.0, startParticleSizeVariance=10.0, finishParticleSize=30.0,
                                  sourcePositionVariancex=380.0, sourcePositionVariancey=10.0, start=(1.0, 1.0, 1.0, 1.0),
                                  finish=(1.0, 1.0, 1.0, 0.8), rotationStartVariance=180.0, rotationEnd=360.0, rotationEndVariance=180.0),
    "bgshine.plist": stream(40, 3.0, textureFileName="particle_circle.png", speed=12.0, speedVariance=8.0,
                            sourcePositionVariancex=340.0, sourcePositionVariancey=580.0, startParticleSize=26.0,
                            finishParticleSize=6.0, start=(1.0, 1.0, 0.9, 0.7), finish=(1.0, 1.0, 1.0, 0.0), **ADD),
    "showerParticle.plist": stream(110, 0.7, textureFileName="particle_drop.png", angle=240.0, angleVariance=22.0,
                                   speed=260.0, speedVariance=60.0, gravityy=-300.0, startParticleSize=16.0,
                                   finishParticleSize=10.0, sourcePositionVariancex=10.0, start=(0.7, 0.88, 1.0, 1.0),
                                   finish=(0.8, 0.95, 1.0, 0.2), rotationStart=-60.0, rotationEnd=-60.0),
    "soapBubbles.plist": stream(40, 1.0, textureFileName="particle_bubble.png", speed=40.0, speedVariance=20.0,
                                sourcePositionVariancex=18.0, sourcePositionVariancey=18.0, startParticleSize=22.0,
                                startParticleSizeVariance=12.0, finishParticleSize=34.0, start=(1.0, 1.0, 1.0, 1.0),
                                finish=(0.9, 0.95, 1.0, 0.0)),
    "steamWave.plist": stream(40, 1.1, textureFileName="particle_smoke.png", angleVariance=14.0, speed=130.0,
                              speedVariance=30.0, startParticleSize=30.0, finishParticleSize=80.0, sourcePositionVariancex=10.0,
                              start=(1.0, 1.0, 1.0, 0.6), finish=(1.0, 1.0, 1.0, 0.0)),
    "dryerAir.plist": stream(40, 0.7, textureFileName="particle_smoke.png", angle=100.0, angleVariance=14.0, speed=210.0,
                             speedVariance=40.0, startParticleSize=20.0, finishParticleSize=60.0, start=(0.9, 0.95, 1.0, 0.6),
                             finish=(1.0, 1.0, 1.0, 0.0)),
    "waterPour.plist": stream(70, 0.6, textureFileName="particle_drop.png", angle=270.0, angleVariance=6.0, speed=140.0,
                              speedVariance=20.0, gravityy=-650.0, startParticleSize=14.0, finishParticleSize=12.0,
                              sourcePositionVariancex=4.0, start=(0.6, 0.8, 1.0, 0.9), finish=(0.7, 0.9, 1.0, 0.4)),
    "saltPouring.plist": stream(80, 0.6, textureFileName="particle_circle.png", angle=270.0, angleVariance=8.0, speed=90.0,
                                speedVariance=20.0, gravityy=-560.0, startParticleSize=8.0, startParticleSizeVariance=3.0,
                                finishParticleSize=6.0, sourcePositionVariancex=4.0, start=(1.0, 1.0, 1.0, 1.0),
                                finish=(1.0, 1.0, 1.0, 0.8)),
    "WhiteParticle.plist": stream(70, 0.6, textureFileName="particle_circle.png", angle=270.0, angleVariance=7.0,
                                  speed=120.0, speedVariance=20.0, gravityy=-600.0, startParticleSize=12.0,
                                  finishParticleSize=10.0, sourcePositionVariancex=4.0, start=(1.0, 1.0, 1.0, 1.0),
                                  finish=(1.0, 1.0, 1.0, 0.7)),
}


def png_bytes(im):
    b = io.BytesIO()
    im.save(b, "PNG", optimize=True)
    return b.getvalue()


def plist_bytes(name):
    d = dict(EMITTERS[name])
    d["configName"] = name[:-len(".plist")]
    for prefix, key in (("start", "start"), ("finish", "finish")):
        for ch, v in zip(("Red", "Green", "Blue", "Alpha"), d.pop(key)):
            d["%sColor%s" % (prefix, ch)] = v
        for ch, v in zip(("Red", "Green", "Blue", "Alpha"), d.pop(key + "Var")):
            d["%sColorVariance%s" % (prefix, ch)] = v
    tex = texture_image(d["textureFileName"])
    d["textureImageData"] = base64.b64encode(gzip.compress(png_bytes(tex), 9, mtime=0)).decode("ascii")
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "<dict>"]
    for k in KEYS:
        v = d[k]
        out.append("\t<key>%s</key>" % k)
        if isinstance(v, str):
            out.append("\t<string>%s</string>" % v)
        elif isinstance(v, int) and k in ("maxParticles", "emitterType", "blendFuncSource", "blendFuncDestination"):
            out.append("\t<integer>%d</integer>" % v)
        else:
            out.append("\t<real>%s</real>" % repr(float(v)))
    out += ["</dict>", "</plist>", ""]
    return "\n".join(out).encode("utf-8")


def is_finite(name):
    return EMITTERS[name]["duration"] >= 0
