"""Particle systems (XML property lists, see docs/particle-format.md): the short golden burst
shown when a tool is used or bought, and the endless mist over the world map's waterfall lake."""
import common

ADD_TOOL = {
    "maxParticles": 60, "emissionRate": 600, "duration": 0.1, "life": 0.7, "lifeVariance": 0.2,
    "speed": 160, "speedVariance": 50, "angle": 90, "angleVariance": 70, "gravityY": -260,
    "startSize": 26, "startSizeVariance": 8, "endSize": 4,
    "startColorRed": 1, "startColorGreen": 0.86, "startColorBlue": 0.3, "startColorAlpha": 1,
    "endColorRed": 1, "endColorGreen": 0.6, "endColorBlue": 0.1, "endColorAlpha": 0,
    "textureFileName": "spark.png", "positionType": "relative",
}

DESKTOP = {
    "maxParticles": 40, "emissionRate": 8, "duration": -1, "life": 5, "lifeVariance": 1.5,
    "sourcePositionVarianceX": 120, "sourcePositionVarianceY": 20,
    "speed": 14, "speedVariance": 6, "angle": 90, "angleVariance": 25, "gravityX": 3,
    "startSize": 60, "startSizeVariance": 20, "endSize": 120, "endSizeVariance": 30,
    "startColorRed": 1, "startColorGreen": 1, "startColorBlue": 1, "startColorAlpha": 0.35,
    "startColorVarianceAlpha": 0.1,
    "endColorRed": 0.9, "endColorGreen": 0.95, "endColorBlue": 1, "endColorAlpha": 0,
    "textureFileName": "particle_mist.png", "positionType": "relative",
}


def generate():
    common.write_plist("data/particle/AddToolParticle.plist", {k: common.fmt(v) for k, v in ADD_TOOL.items()})
    common.write_plist("data/imgs/Desktop.plist", {k: common.fmt(v) for k, v in DESKTOP.items()})
