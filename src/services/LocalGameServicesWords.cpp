/*
 * Holds the texts of the local game-services screens in nine languages and hands them out by key.
 * Each entry is a key followed by its texts in the fixed column order, so a new entry needs all
 * nine in that order. Placeholders are numbered because word order differs: the count of
 * achievements names {0} first in English but {1} first in Korean and Japanese. The lookup itself
 * is left to StandInWords, which gets this table with every call.
 */
#include "services/LocalGameServicesWords.h"

namespace LocalGameServicesWords {

namespace {

// Columns: en, ko, ja, zh, ru, de, fr, es, id.
constexpr StandInWords::Entry kTable[] {
    { "leaderboards",
        { "Leaderboards", "리더보드", "リーダーボード", "排行榜", "Таблицы рекордов", "Bestenlisten", "Classements",
            "Clasificaciones", "Papan peringkat" } },
    // {0} the board, {1} the player, {2} the player's best score.
    { "leaderboard_subtitle",
        { "{0} - {1}", "{0} - {1}", "{0} - {1}", "{0} - {1}", "{0} — {1}", "{0} - {1}", "{0} - {1}", "{0} - {1}", "{0} - {1}" } },
    { "leaderboard_subtitle_best",
        { "{0} - {1}, best {2}", "{0} - {1}, 최고 {2}", "{0} - {1}、ベスト {2}", "{0} - {1}，最佳 {2}",
            "{0} — {1}, лучший: {2}", "{0} - {1}, bester: {2}", "{0} - {1}, meilleur\u00A0: {2}", "{0} - {1}, mejor: {2}",
            "{0} - {1}, terbaik {2}" } },
    { "leaderboard_none",
        { "No leaderboard is set up", "설정된 리더보드가 없습니다", "リーダーボードが設定されていません", "尚未设置排行榜",
            "Таблица рекордов не настроена", "Keine Bestenliste eingerichtet", "Aucun classement configuré",
            "No hay ninguna clasificación", "Belum ada papan peringkat" } },
    { "leaderboard_empty",
        { "No scores yet.\nFinish a game to post one.", "아직 점수가 없습니다.\n게임을 끝내면 기록됩니다.",
            "まだスコアがありません。\nゲームを終えると載ります。", "还没有分数。\n完成一局即可上榜。",
            "Результатов пока нет.\nЗавершите игру, чтобы\nпопасть в таблицу.",
            "Noch keine Punktzahlen.\nBeende ein Spiel, um eine einzutragen.",
            "Aucun score pour l'instant.\nTerminez une partie pour en publier un.",
            "Aún no hay puntuaciones.\nTermina una partida para publicar una.",
            "Belum ada skor.\nSelesaikan permainan untuk mengirim skor." } },
    { "achievements",
        { "Achievements", "업적", "実績", "成就", "Достижения", "Erfolge", "Succès", "Logros", "Pencapaian" } },
    // {0} unlocked so far, {1} all of them.
    { "achievements_count",
        { "{0} of {1} unlocked", "{1}개 중 {0}개 달성", "{1} 件中 {0} 件解除", "已解锁 {0}/{1}", "Открыто: {0} из {1}",
            "{0} von {1} freigeschaltet", "{0} sur {1} débloqués", "{0} de {1} desbloqueados", "{0} dari {1} terbuka" } },
    { "achievements_none",
        { "No achievement is set up.", "설정된 업적이 없습니다.", "実績が設定されていません。", "尚未设置成就。",
            "Достижения не настроены.", "Keine Erfolge eingerichtet.", "Aucun succès configuré.", "No hay logros configurados.",
            "Belum ada pencapaian." } },
    { "unlocked",
        { "Unlocked", "달성", "解除済み", "已解锁", "Открыто", "Freigeschaltet", "Débloqué", "Desbloqueado", "Terbuka" } },
    { "locked", { "Locked", "잠김", "未解除", "未解锁", "Закрыто", "Gesperrt", "Verrouillé", "Bloqueado", "Terkunci" } },
    { "saved_none",
        { "No saved games.", "저장된 게임이 없습니다.", "セーブデータがありません。", "没有存档。", "Нет сохранённых игр.",
            "Keine gespeicherten Spiele.", "Aucune partie sauvegardée.", "No hay partidas guardadas.",
            "Tidak ada game tersimpan." } },
    { "delete", { "Delete", "삭제", "削除", "删除", "Удалить", "Löschen", "Supprimer", "Eliminar", "Hapus" } },
};

} // namespace

// The span views a constant with static storage, so it stays valid for the whole run and can be
// kept without a copy.
std::span<const StandInWords::Entry> Table() { return kTable; }

// Arguments are matched to the placeholders by position: "achievements_count" with "3" and "8" is
// meant to read "3 of 8 unlocked". They are only views, but the result is a string of its own, so
// temporaries may be passed.
std::string Get(std::string_view key, std::initializer_list<std::string_view> args)
{
    // StandInWords::Current() is asked anew on each call, so nothing is remembered here between
    // calls. A text already placed on a screen stays as it was fetched.
    return StandInWords::Get(kTable, key, StandInWords::Current(), args);
}

} // namespace LocalGameServicesWords
