/*
 * Names the game's translatable texts in three ways: fixed terms grouped by category, menu
 * captions, and keys built from an id or a word at run time. A fixed or menu getter turns its own
 * name into a key and passes it to TranslateTerm, which answers in the current language. The
 * TermKeys functions stop at the key, so their result still has to go through TranslateTerm.
 * Adding a fixed term takes two edits here, the list entry and the getter in its struct; adding a
 * menu term takes one, since those getters are declared from the list.
 */
#pragma once
#include <span>
#include <string>
#include <string_view>

// Every fixed term the game's logic asks for: X(category, term name) for the key "category/term".
// The getters below are defined from this list (an entry without its getter does not compile), and
// AllFixedKeys() is made from it.
#define VELLUM_FIXED_TERMS(X)                        \
    X(Process, process_1)                            \
    X(Process, process_2)                            \
    X(Process, process_3)                            \
    X(Process, process_4)                            \
    X(Process, process_5)                            \
    X(Process, process_6)                            \
    X(Process, process_7)                            \
    X(Banned, banned_Text)                           \
    X(Dungeon, dungeon)                              \
    X(Dungeon, ticket)                               \
    X(Inventory, slot)                               \
    X(Inventory, stack)                              \
    X(Playtime, playtime_Min)                        \
    X(Playtime, playtime_Time)                       \
    X(Machine, machine_Repeat)                       \
    X(Machine, machine_Held)                         \
    X(Machine, machine_Time)                         \
    X(Machine, machine_Quantity)                     \
    X(Craft, craft_Can)                              \
    X(Craft, craft_Not)                              \
    X(Craft, craft_Held)                             \
    X(Stage, stage)                                  \
    X(Stage, stage_Max)                              \
    X(Stage, stage_Max_Prestige)                     \
    X(Stage, stage_Effect_Text)                      \
    X(Stage, stage_Effect_IgnoreDef)                 \
    X(Stage, stage_Effect_SlowResist)                \
    X(Stage, stage_Effect_SpeedPenalty)              \
    X(Stage, stage_Effect_StatPenalty)               \
    X(Stage, stage_Effect_stageForce_1)              \
    X(Prestige, prestige_Need)                       \
    X(Skill, skill_Cooltime)                         \
    X(Skill, skill_Sec)                              \
    X(ItemInfo, option_Card_DoubleChance)            \
    X(ItemInfo, option_Card_PotionTime)              \
    X(ItemInfo, option_Card_SkillChance)             \
    X(ItemInfo, option_Card_StageJump)               \
    X(ItemInfo, option_Card_StagePer)                \
    X(ItemInfo, option_Consume_Attack)               \
    X(ItemInfo, option_Consume_AttackSpeed)          \
    X(ItemInfo, option_Consume_Avoid)                \
    X(ItemInfo, option_Consume_BossMonsterDamage)    \
    X(ItemInfo, option_Consume_BulletSpeed)          \
    X(ItemInfo, option_Consume_CritDamage)           \
    X(ItemInfo, option_Consume_CritRate)             \
    X(ItemInfo, option_Consume_Damage)               \
    X(ItemInfo, option_Consume_Defense)              \
    X(ItemInfo, option_Consume_Drop)                 \
    X(ItemInfo, option_Consume_Exp)                  \
    X(ItemInfo, option_Consume_HitRate)              \
    X(ItemInfo, option_Consume_HpMax)                \
    X(ItemInfo, option_Consume_IgnoreDef)            \
    X(ItemInfo, option_Consume_MoveSpeed)            \
    X(ItemInfo, option_Consume_MpMax)                \
    X(ItemInfo, option_Consume_NormalMonsterDamage)  \
    X(ItemInfo, option_Consume_SkillDamage)          \
    X(ItemInfo, option_Consume_SlowResist)           \
    X(ItemInfo, option_Consume_StageForce_1)         \
    X(ItemInfo, option_Equip_AttackPer)              \
    X(ItemInfo, option_Equip_BossMonsterDamagePer)   \
    X(ItemInfo, option_Equip_CritDamagePer)          \
    X(ItemInfo, option_Equip_DamagePer)              \
    X(ItemInfo, option_Equip_DefensePer)             \
    X(ItemInfo, option_Equip_HitRatePer)             \
    X(ItemInfo, option_Equip_HpMaxPer)               \
    X(ItemInfo, option_Equip_IgnoreDefPer)           \
    X(ItemInfo, option_Equip_MpMaxPer)               \
    X(ItemInfo, option_Equip_NormalMonsterDamagePer) \
    X(ItemInfo, option_Potion_HpRateRecover)         \
    X(ItemInfo, option_Potion_MpRateRecover)         \
    X(ItemInfo, option_Drop)                         \
    X(ItemInfo, option_Equip)                        \
    X(ItemInfo, option_Potion)                       \
    X(ItemInfo, option_Use)                          \
    X(ItemInfo, tier)                                \
    X(ItemInfo, type)

// The text of a term key ("Category/term") in the current language, or the key itself when the
// language lacks it. No right-to-left language is shipped, so texts are already in display order;
// placeholders are left as written for the caller to fill.
std::string TranslateTerm(std::string_view key);

// One getter per fixed term, grouped by category: LocalizedTerms::Dungeon::ticket() is
// TranslateTerm("Dungeon/ticket"). Nothing is cached, so a change of language shows at the next call.
struct LocalizedTerms {
    // The struct's name is the first half of the key and the getter's name the second, so renaming
    // either asks for another key: process_1() looks up "Process/process_1". A getter declared
    // here without a list entry compiles but has no definition, so calling it fails at link time,
    // and its key is absent from AllFixedKeys().
    struct Process {
        static std::string process_1();
        static std::string process_2();
        static std::string process_3();
        static std::string process_4();
        static std::string process_5();
        static std::string process_6();
        static std::string process_7();
    };
    // Holds the one fixed text of its category; the texts per reason use keys from
    // TermKeys::banned. Both share the "banned_" prefix, so banned("Text") would build the very
    // key of this getter.
    struct Banned {
        static std::string banned_Text();
    };
    // The getter dungeon() differs from its struct in case alone, and it has to: a member function
    // spelled exactly like its struct would be read as a constructor.
    struct Dungeon {
        static std::string dungeon();
        static std::string ticket();
    };
    // These terms carry no category prefix of their own, so the keys are plainly "Inventory/slot"
    // and "Inventory/stack".
    struct Inventory {
        static std::string slot();
        static std::string stack();
    };
    // The lower-case prefix belongs to the term, giving "Playtime/playtime_Min".
    // MenuTerms::menu_Min() is a separate text under "Menu/menu_Min", so changing one translation
    // leaves the other as it was.
    struct Playtime {
        static std::string playtime_Min();
        static std::string playtime_Time();
    };
    // machine_Held and craft_Held below are separate keys, so a language can word them
    // differently.
    struct Machine {
        static std::string machine_Repeat();
        static std::string machine_Held();
        static std::string machine_Time();
        static std::string machine_Quantity();
    };
    // craft_Can and craft_Not are two whole texts, not one text with a negation added, so the
    // caller picks the getter for its case.
    struct Craft {
        static std::string craft_Can();
        static std::string craft_Not();
        static std::string craft_Held();
    };
    // Keys are looked up whole, so it does no harm that stage_Max is also the beginning of
    // stage_Max_Prestige.
    struct Stage {
        static std::string stage();
        static std::string stage_Max();
        static std::string stage_Max_Prestige();
        static std::string stage_Effect_Text();
        static std::string stage_Effect_IgnoreDef();
        static std::string stage_Effect_SlowResist();
        static std::string stage_Effect_SpeedPenalty();
        static std::string stage_Effect_StatPenalty();
        // The small "s" in stageForce is part of the key, while the item option further down
        // writes StageForce_1 with a capital. Making them match would change a key and lose its
        // translation unless the language data changed with it.
        static std::string stage_Effect_stageForce_1();
    };
    struct Prestige {
        static std::string prestige_Need();
    };
    struct Skill {
        static std::string skill_Cooltime();
        static std::string skill_Sec();
    };
    // Shares its category with TermKeys::itemType, which builds keys such as "ItemInfo/type_201".
    // Those numbered keys are not in AllFixedKeys(), so a check that iterates the fixed keys does
    // not cover them.
    struct ItemInfo {
        // The word after "option_" (Card, Consume, Equip or Potion) sorts the options by name
        // only. It is part of the term and not a further level of the key: this one is
        // "ItemInfo/option_Card_DoubleChance".
        static std::string option_Card_DoubleChance();
        static std::string option_Card_PotionTime();
        static std::string option_Card_SkillChance();
        static std::string option_Card_StageJump();
        static std::string option_Card_StagePer();
        static std::string option_Consume_Attack();
        static std::string option_Consume_AttackSpeed();
        static std::string option_Consume_Avoid();
        static std::string option_Consume_BossMonsterDamage();
        static std::string option_Consume_BulletSpeed();
        static std::string option_Consume_CritDamage();
        static std::string option_Consume_CritRate();
        static std::string option_Consume_Damage();
        static std::string option_Consume_Defense();
        static std::string option_Consume_Drop();
        static std::string option_Consume_Exp();
        static std::string option_Consume_HitRate();
        static std::string option_Consume_HpMax();
        static std::string option_Consume_IgnoreDef();
        static std::string option_Consume_MoveSpeed();
        static std::string option_Consume_MpMax();
        static std::string option_Consume_NormalMonsterDamage();
        static std::string option_Consume_SkillDamage();
        static std::string option_Consume_SlowResist();
        static std::string option_Consume_StageForce_1();
        // The Equip options end in "Per" and the Consume options do not, so option_Equip_DamagePer
        // and option_Consume_Damage are two texts, each needing its own translation.
        static std::string option_Equip_AttackPer();
        static std::string option_Equip_BossMonsterDamagePer();
        static std::string option_Equip_CritDamagePer();
        static std::string option_Equip_DamagePer();
        static std::string option_Equip_DefensePer();
        static std::string option_Equip_HitRatePer();
        static std::string option_Equip_HpMaxPer();
        static std::string option_Equip_IgnoreDefPer();
        static std::string option_Equip_MpMaxPer();
        static std::string option_Equip_NormalMonsterDamagePer();
        static std::string option_Potion_HpRateRecover();
        static std::string option_Potion_MpRateRecover();
        // This and the next three are complete terms, not prefixes: option_Equip() asks for
        // "ItemInfo/option_Equip" and has no link to the option_Equip_ terms above.
        static std::string option_Drop();
        static std::string option_Equip();
        static std::string option_Potion();
        static std::string option_Use();
        static std::string tier();
        // The bare "ItemInfo/type", without the underscore and number that itemType() appends, so
        // the two cannot collide.
        static std::string type();
    };
    // Every fixed key above, in the order of the list; content checks iterate it.
    static std::span<const std::string_view> AllFixedKeys();
};

// The captions and titles the scenes put on their windows and buttons: X(term) for the key
// "Menu/term". Built like the list above: one getter each in MenuTerms, and AllKeys() from the list.
#define VELLUM_MENU_TERMS(X) \
    X(menu_Inventory)        \
    X(menu_Equipment)        \
    X(menu_Craft)            \
    X(menu_Machine)          \
    X(menu_Card)             \
    X(menu_Skill)            \
    X(menu_Dungeon)          \
    X(menu_Quest)            \
    X(menu_Prestige)         \
    X(menu_Ranking)          \
    X(menu_ItemBook)         \
    X(menu_Playtime)         \
    X(menu_Daily)            \
    X(menu_Settings)         \
    X(menu_Close)            \
    X(menu_Ok)               \
    X(menu_Equip)            \
    X(menu_Unequip)          \
    X(menu_Use)              \
    X(menu_Delete)           \
    X(menu_QuickSlot)        \
    X(menu_Stat)             \
    X(menu_Stats)            \
    X(menu_LvUp)             \
    X(menu_Unlock)           \
    X(menu_UnlockSkill)      \
    X(menu_Buy)              \
    X(menu_Cash)             \
    X(menu_Bgm)              \
    X(menu_Sfx)              \
    X(menu_StageLine)        \
    X(menu_BossLine)         \
    X(menu_DungeonLine)      \
    X(menu_Min)              \
    X(menu_Max)              \
    X(menu_Claimed)          \
    X(menu_NoName)

// MenuTerms::menu_Close() is TranslateTerm("Menu/menu_Close"); nothing is cached.
struct MenuTerms {
// Declares one getter per list entry: X(menu_Close) becomes static std::string menu_Close(). With
// no hand-written declarations, this struct cannot fall out of step with its list.
#define VELLUM_MENU_TERM_GETTER(term) static std::string term();
    // The list macro stays defined after this header, because the source file expands it again for
    // the definitions and the key table.
    VELLUM_MENU_TERMS(VELLUM_MENU_TERM_GETTER)
#undef VELLUM_MENU_TERM_GETTER
    // Every key above, in the order of the list.
    static std::span<const std::string_view> AllKeys();
};

// Keys built at run time; numbers in plain decimal.
namespace TermKeys {
// The id sits in the middle of the key and is not checked. An id the language has no name for
// comes back from TranslateTerm as the key itself, so the gap shows on screen as
// "Item/item_5_Name".
std::string itemName(int itemId);                  // "Item/item_2000000_Name"
// Takes the kind as a plain number, so a caller holding an enum class value has to convert it
// first.
std::string itemType(int kindNumber);              // "ItemInfo/type_201"
// The argument is the part after "message_". Passing "message_max_Stack" would double the prefix
// and give "Message/message_message_max_Stack".
std::string message(std::string_view messageKey);  // "Message/message_max_Stack"
// Quest has no entry in the fixed list, so these keys can be enumerated only by going through the
// quest ids.
std::string quest(int questId);                    // "Quest/quest_3"
// The step goes in as given, with no offset: step 0 asks for "Tutorial/tutorial_0".
std::string tutorial(int step);                    // "Tutorial/tutorial_2"
// The reason is copied with its case kept, so "Cheat" and "cheat" give different keys.
std::string banned(std::string_view reason);       // "Banned/banned_Cheat"
}  // namespace TermKeys
