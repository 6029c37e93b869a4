"""Every asset name and the function that makes it."""
from PIL import Image

from . import belts as B
from . import figures as F
from . import limbs as L
from . import particles as P
from . import skeleton as S
from . import sounds as SND
from . import tools_art as T
from . import ui as U

JOBS = {}


def job(name, fn, *args):
    assert name not in JOBS, name
    JOBS[name] = (fn, args)


# ---- helpers that run in the worker processes (top level so they pickle)

def pick(fn_name, key, *args):
    return getattr(U, fn_name)(*args)[key] if args else getattr(U, fn_name)()[key]


def home_bride():
    im = F.render_bride({}, ss=2)
    return U.fit(im, 420, 760)


def bg_black():
    return U.black()


def cat_makeup(c):
    return U.cat_button(T.makeup_cat_icon(c), T.CAT_HUES[c - 1])


def cat_dress(c):
    icon = T.makeup_cat_icon(c) if c <= 10 else F.make_item(11, 1)
    return U.cat_button(icon, T.CAT_HUES[c - 1], 136)


def cat_groom(c):
    icon = F.make_groom_dress(1) if c == 1 else F.make_turban(1)
    return U.cat_button(icon, 0.6 if c == 1 else 0.1, 136)


def groom_thumb(n):
    return U.thumb(F.make_groom_dress(n), 0.58)


def hand_piece(c, n):
    return L.place_deco(c, n)


NAIL_COLOURS = [(0, 0, 0), (169, 80, 209), (180, 44, 127), (66, 194, 230), (152, 44, 44), (253, 212, 45), (45, 137, 118),
                (253, 71, 135), (220, 163, 82), (131, 224, 206), (201, 41, 41)]


def nail_bottle(n):
    from .draw import Pic, shade
    col = NAIL_COLOURS[n] + (255,)
    p = Pic(100, 120, (-50, -60))
    p.rrect(-30, -56, 30, 20, 16, ("lin", (-30, 0), (30, 0), [(0, shade(col, 0.75)), (0.5, shade(col, 1.3)), (1, shade(col, 0.75))]), F.OUT, 3)
    p.rrect(-12, 18, 12, 58, 6, (60, 50, 60, 255), F.OUT, 2)
    p.gloss(-12, -10, 6, 22, 160)
    return p.result()


def hand_thumb(c, n):
    if c == 4:
        return U.thumb(nail_bottle(n), 0.9, 140, 140)
    return U.thumb(L.place_deco(c, n), [0.12, 0.1, 0.08][c - 1], 140, 140)


def hand_cat(c):
    icon = nail_bottle(1) if c == 4 else L.place_deco(c, 1)
    return U.cat_button(icon, [0.12, 0.1, 0.08, 0.9][c - 1], 140)


def foot_piece(c, n):
    return L.foot_deco(c, n)


def foot_thumb(c, n):
    return U.thumb(L.foot_deco(c, n), 0.75 if c == 1 else 0.55, 140, 140)


def henna_hand(n, red):
    return L.henna_hand(n, L.HENNA_RED if red else L.HENNA_GREEN)


def henna_foot(n, red):
    return L.henna_foot(n, L.HENNA_RED if red else L.HENNA_GREEN)


def leg_back():
    from .draw import Pic, shade
    p = Pic(620, 320, (10, 800))
    col = (200, 40, 90, 255)
    p.rrect(20, 810, 620, 1110, 90, ("lin", (0, 1110), (0, 810), [(0, shade(col, 1.25)), (1, shade(col, 0.8))]), F.OUT, 4)
    for k in range(12):
        F.flower(p, 60 + k * 47, 830, 12, (255, 200, 60, 255))
        F.flower(p, 60 + k * 47, 1090, 12, (255, 200, 60, 255))
    p.rrect(60, 860, 580, 1060, 60, (255, 255, 255, 60))
    return p.result()


def texture(name):
    return P.texture_image(name)


def petal_png(k):
    return P.tex_petal(k)


def plist(name):
    return P.plist_bytes(name)


def mp3(name):
    return SND.mp3_bytes(name)


def fire_json():
    return S.skeleton_json()


def fire_atlas():
    return S.atlas_text()


def fire_png():
    return S.page_image()


def haldi_overlay(groom):
    from .points import HALDI_BRIDE, HALDI_GROOM
    return T.haldi_overlay(groom, HALDI_GROOM if groom else HALDI_BRIDE)


def spa_face():
    return F.spa_face().result()


def flower_new(k):
    return P.tex_petal(3 if k == 1 else 5)


# ---- the names

def register():
    # loading screen and home
    job("Sp_Bg.jpg", U.bg_splash)
    for k in range(1, 5):
        job("SP_Text_Ani_%d.png" % k, U.loading, k)
    job("MN_BG.jpg", U.bg_home)
    job("MS_Character.png", home_bride)
    job("MS_Title.png", U.title)
    job("MS_Play.png", U.play_button)
    job("MS_Play1.png", U.play_ring)
    for name in ("Menu.png", "Home.png", "mainscreen_More.png", "Next.png", "Close.png", "mainscreen_Sound_On.png",
                 "mainscreen_Sound_Off.png", "MS_rate.png"):
        job(name, pick, "buttons", name)
    job("MS_Policy.png", U.policy)
    job("BG_BLACK.png", bg_black)
    job("MS_Rate_Text.png", U.rate_text)
    job("MS_Rate_btn.png", U.rate_btn)
    job("Ad_Size.png", U.ad_strip)
    # level map
    job("HMS_BG.jpg", U.bg_map)
    for n in range(1, 15):
        job("LS_Level_icon_%d.png" % n, T.level_icon, n)
    # helpers
    job("hand_indigation.png", U.pointer_hand)
    job("particle_hint.png", U.hint_glow)
    job("Flower_New_1.png", flower_new, 1)
    job("Flower_New_2.png", flower_new, 2)
    # catalogue
    job("MUS_Panel1.png", U.bottom_panel)
    job("MUS_Side_Panel.png", U.side_panel)
    job("DUS_Panel.png", U.dress_panel)
    job("RS_Get_Free.png", U.lock_badge)
    job("FS_Right.png", U.done_tick)
    for c in range(1, 11):
        job("MUS_Main_panel_%d.png" % c, cat_makeup, c)
    for c in range(1, 12):
        job("DUS_Main_panel_%d.png" % c, cat_dress, c)
        for n in range(1, 11):
            job("MUS_SP_%d_%d.png" % (c, n), T.makeup_thumb, c, n)
            job("MUS_Item_%d_%d.png" % (c, n), F.make_item, c, n)
    for c in (1, 2):
        job("GDUS_Main_panel_%d.png" % c, cat_groom, c)
    for n in range(1, 11):
        job("GDUS_SP_1_%d.png" % n, groom_thumb, n)
        job("GDUS_Item_1_%d.png" % n, F.make_groom_dress, n)
        job("GDUS_Item_2_%d.png" % n, F.make_turban, n)
    job("MUS_Eye_White.png", F.make_fixed, "eye_white")
    job("MUS_Face.png", F.make_fixed, "face")
    job("MUS_body.png", F.make_fixed, "body")
    job("MUS_Nosering.png", F.make_fixed, "nosering")
    job("MUS_BG.jpg", U.bg_makeup)
    job("DUS_BG.jpg", U.bg_dress)
    # hands and feet
    job("HDS_BG.jpg", U.bg_hands)
    job("LMS_BG.jpg", U.bg_feet)
    for c in range(1, 5):
        job("HDS_main_panel_%d.png" % c, hand_cat, c)
        for n in range(1, 11):
            job("HDS_panel_%d_%d.png" % (c, n), hand_thumb, c, n)
            if c <= 3:
                job("HDS_item_%d_%d.png" % (c, n), hand_piece, c, n)
    for c in (1, 3):
        for n in range(1, 11):
            job("LDS_panel_%d_%d.png" % (c, n), foot_thumb, c, n)
            job("LDS_item_%d_%d.png" % (c, n), foot_piece, c, n)
    job("HMS_Hand.png", L.hand_image)
    job("HMS_Hand_Shadow.png", L.hand_shadow)
    job("HMS_Nail_White_Part.png", L.nails_hand, "white")
    job("HMS_Nail_Tranceparent_Up.png", L.nails_hand, "up")
    job("LMS_Leg.png", L.foot_image)
    job("LMS_Leg_Shadow.png", L.foot_shadow)
    job("LMS_Nail_Down.png", L.nails_foot, "white")
    job("LMS_Nail_UP.png", L.nails_foot, "up")
    job("LMS_Back.png", leg_back)
    for n in range(1, 11):
        job("HMS_Red_%d.png" % n, henna_hand, n, True)
        job("HMS_Green_%d.png" % n, henna_hand, n, False)
        job("LMS_Red_%d.png" % n, henna_foot, n, True)
        job("LMS_Green_%d.png" % n, henna_foot, n, False)
        job("HMS_Mahendi_thumb_%d.png" % n, L.henna_thumb, n, False)
        job("LMS_Mahendi_thumb_%d.png" % n, L.henna_thumb, n, True)
    # waist belt
    job("KS_BG.jpg", U.bg_belt)
    for c in (1, 2, 3):
        for n in range(1, 11):
            job("KS_item_%d_%d.png" % (c, n), B.belt_piece, c, n)
            job("KS_thumb_%d_%d.png" % (c, n), B.belt_thumb, c, n)
    # facial spa
    job("Spa_BG_Main.jpg", U.bg_spa)
    for n in range(1, 13):
        job("Spa_penal_tool_1_%d.png" % n, T.spa_icon, n)
        job("use_tool_%d.png" % n, T.held_tool, n)
    job("use_tool_10_1.png", T.held_tool, 10)
    job("use_tool_12_1.png", T.held_tool, 12)
    job("use_tool_3_1.png", T.tweezers_closed)
    job("DOT.png", T.dot)
    job("Spa_cucumber_panel.png", T.cucumber_icon)
    job("Spa_Eye_panel_Tool.png", T.eye_pad_icon)
    for n in (1, 2, 3):
        job("mask_%d.png" % n, T.spa_mask, n)
    for n in (1, 2):
        job("Dirt_%d.png" % n, T.spa_dirt, n)
    job("Spa_White_part.png", T.spa_eye_white)
    job("Spa_Eye_Ball.png", T.spa_eye_ball)
    job("Spa_Face.png", spa_face)
    job("Spa_Lips.png", T.spa_lips)
    job("brow_left.png", T.spa_brow, 0)
    job("brow_right.png", T.spa_brow, 1)
    job("spa_hair_1.png", T.spa_front_hair)
    job("right_hair_1.png", T.plucked_hair)
    job("Water_Drops.png", T.water_drops)
    job("Clock.png", T.clock_face)
    job("Clock_Small.png", T.clock_hand, "small")
    job("Clock_Big.png", T.clock_hand, "big")
    job("Clock_Second.png", T.clock_hand, "second")
    job("Clock_Round.png", T.clock_cap)
    # hair spa
    job("Back_BG.png", T.back_board)
    job("HSS_cream.png", T.hs_cream)
    job("HSS_Bubble.png", T.hs_bubble)
    job("HSS_Hair_1.png", T.hs_hair, "wet")
    job("HSS_Hair_2.png", T.hs_hair, "dry")
    job("HSS_Condisner.png", T.hs_hair, "cond")
    job("HSS_Panel_1.png", T.hs_cream_icon)
    job("HSS_tool_use_1.png", T.hs_cream_icon)
    job("HSS_Panel_4.png", T.hs_cond_icon)
    job("HSS_Panel_5.png", T.hs_dryer, False)
    job("HSS_tool_use_5.png", T.hs_dryer, True)
    job("HG_Hand.png", T.hand_tool)
    job("HMS_Tool_3.png", T.hms_shower, False)
    job("HMS_Tool_3_1.png", T.hms_shower, True)
    # henna tools
    job("HMS_Tool_1.png", T.hms_cone, False)
    job("HMS_Tool_1_1.png", T.hms_cone, True)
    job("HMS_Tool_2.png", T.fan_body)
    job("HMS_Tool_2_1.png", T.fan_blades)
    job("HMS_Tool_2_2.png", T.fan_cap)
    # haldi
    job("HG_BG.jpg", U.bg_haldi)
    job("HG_B_Character.png", T.haldi_character, False)
    job("HG_G_Character.png", T.haldi_character, True)
    job("HG_B_Haldi.png", haldi_overlay, False)
    job("HG_G_Haldi.png", haldi_overlay, True)
    job("HG_Bowl.png", T.haldi_panel_bowl)
    job("HG_Table.png", T.haldi_table)
    job("HG_Bowl_Back.png", T.haldi_bowl, "back")
    job("HG_Bowl_Pack_1.png", T.haldi_bowl, "pack1")
    job("HG_Bowl_Pack_2.png", T.haldi_bowl, "pack2")
    job("HG_Bowl_Up.png", T.haldi_bowl, "up")
    for k in range(1, 6):
        job("HG_Item_%d.png" % k, T.ingredient_icon, k)
        job("HG_Item_%d_Use.png" % k, T.ingredient, k, True)
    # wedding
    job("WS_BG_1.jpg", U.bg_wedding)
    job("WS_BG_2.png", T.ws_foreground)
    for n in range(1, 7):
        job("WS_Panel_%d.png" % n, T.ws_panel_icon, n)
    for n in (1, 2, 5, 6):
        job("WS_tool_use_%d.png" % n, T.ws_item, n)
    job("WS_tool_use_3.png", T.ws_hasta_melap)
    job("WS_tool_use_4.png", T.ws_pheras)
    job("WS_tool_use_5_1.png", T.ws_closeup_head)
    job("WS_tool_use_6_1.png", T.ws_small_mangalsutra)
    job("WS_tool_use_6_2.png", T.ws_closeup_neck)
    for k in range(1, 6):
        job("pl2 %d.png" % k, petal_png, k)
    job("Fire.json", fire_json)
    job("Fire.atlas", fire_atlas)
    job("Fire.png", fire_png)
    # photo shoot
    for n in range(1, 11):
        job("Photo_Shoot_Bg_%d.jpg" % n, U.bg_photo, n)
        job("Photo_Shoot_Thum_%d.png" % n, U.photo_thumb, n)
    job("Camera.png", U.camera)
    job("Photo_Frame.png", U.photo_frame)
    job("Photo_Frame_White.jpg", U.photo_white)
    # particles, their textures and sounds
    for name in P.EMITTERS:
        job(name, plist, name)
    for name in P.TEXTURES:
        job(name, texture, name)
    for name in SND.EFFECTS:
        job(name, mp3, name)


register()
