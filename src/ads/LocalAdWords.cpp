/*
 * Supplies the words on the local ad screen in nine languages. Each row of kTable pairs a key with
 * its texts in the fixed column order, so a text left out or moved would put later languages in
 * the wrong column. LocalAdScreen and LocalAdNetwork name the keys as plain strings, so a renamed
 * key has to be changed there as well. Get picks the row by key and the column by the current
 * language; only close_in and reward_in hold a {0}, the place for the seconds left.
 */
#include "ads/LocalAdWords.h"

namespace LocalAdWords {

namespace {

// Columns: en, ko, ja, zh, ru, de, fr, es, id. The French typography's
// space before ':' is a no-break one, written as an escape so that the
// build's cut of the faces finds it.
constexpr StandInWords::Entry kTable[] {
    { "banner_tag", { "AD", "광고", "広告", "广告", "Реклама", "Anzeige", "Pub", "Anuncio", "Iklan" } },
    { "banner_text",
        { "Test banner - local ad network", "테스트 배너 - 로컬 광고 네트워크", "テストバナー - ローカル広告ネットワーク",
            "测试横幅 - 本地广告网络", "Тестовый баннер — локальная рекламная сеть", "Testbanner - lokales Werbenetzwerk",
            "Bannière de test - réseau publicitaire local", "Banner de prueba - red publicitaria local",
            "Banner uji - jaringan iklan lokal" } },
    { "title",
        { "Test advertisement", "테스트 광고", "テスト広告", "测试广告", "Тестовая реклама", "Testanzeige", "Publicité de test",
            "Anuncio de prueba", "Iklan uji" } },
    { "kind_rewarded",
        { "Rewarded video", "보상형 동영상", "リワード動画", "激励视频", "Видео с наградой", "Video mit Belohnung",
            "Vidéo avec récompense", "Vídeo con recompensa", "Video berhadiah" } },
    { "kind_interstitial",
        { "Interstitial", "전면 광고", "インタースティシャル広告", "插屏广告", "Полноэкранная реклама", "Interstitial-Anzeige",
            "Interstitiel", "Intersticial", "Iklan interstisial" } },
    { "headline",
        { "Local ad network", "로컬 광고 네트워크", "ローカル広告ネットワーク", "本地广告网络", "Локальная рекламная сеть",
            "Lokales Werbenetzwerk", "Réseau publicitaire local", "Red publicitaria local", "Jaringan iklan lokal" } },
    { "body_rewarded",
        { "Watch to the end to earn the reward. Closing early earns nothing.",
            "끝까지 시청하면 보상을 받습니다. 일찍 닫으면 보상이 없습니다.",
            "最後まで見ると報酬がもらえます。\n途中で閉じると報酬はありません。", "看完即可获得奖励。\n提前关闭则没有奖励。",
            "Досмотрите до конца, чтобы получить награду. Если закрыть раньше, награды не будет.",
            "Schau bis zum Ende, um die Belohnung zu erhalten. Wer früher schließt, bekommt nichts.",
            "Regardez jusqu'au bout pour obtenir la récompense. Si vous fermez avant, vous n'obtenez rien.",
            "Mira hasta el final para conseguir la recompensa. Si cierras antes, no obtienes nada.",
            "Tonton sampai selesai untuk mendapat hadiah. Menutup lebih awal tidak memberi apa-apa." } },
    { "body_interstitial",
        { "This full-screen ad stands in for the ads of the phone build.", "이 전면 광고는 휴대폰 버전의 광고를 대신합니다.",
            "この全画面広告は、\nスマホ版の広告の代わりです。", "此全屏广告代替手机版中的广告。",
            "Эта полноэкранная реклама заменяет рекламу мобильной версии.",
            "Diese Vollbildanzeige steht für die Werbung der Handy-Version.",
            "Cette publicité plein écran remplace celles de la version mobile.",
            "Este anuncio a pantalla completa sustituye a los de la versión móvil.",
            "Iklan layar penuh ini menggantikan iklan versi ponsel." } },
    { "learn_more",
        { "Learn more", "자세히 알아보기", "詳細を見る", "了解详情", "Подробнее", "Mehr erfahren", "En savoir plus",
            "Más información", "Pelajari lebih lanjut" } },
    { "network",
        { "network: local", "네트워크: 로컬", "ネットワーク: ローカル", "网络：本地", "сеть: локальная", "Netzwerk: lokal",
            "réseau\u00A0: local", "red: local", "jaringan: lokal" } },
    { "close_in",
        { "You can close this ad in {0}", "{0}초 후에 광고를 닫을 수 있습니다", "{0} 秒後に広告を閉じられます",
            "{0} 秒后可关闭广告", "Рекламу можно закрыть через {0} с", "Schließen in {0} s möglich",
            "Fermeture possible dans {0}\u00A0s", "Puedes cerrar este anuncio en {0} s", "Iklan dapat ditutup dalam {0} detik" } },
    { "reward_in",
        { "Reward in {0} s", "{0}초 후 보상", "報酬まであと {0} 秒", "{0} 秒后获得奖励", "Награда через {0} с",
            "Belohnung in {0} s", "Récompense dans {0}\u00A0s", "Recompensa en {0} s", "Hadiah dalam {0} detik" } },
    { "reward_earned",
        { "Reward earned - you can close this ad", "보상 획득 - 이제 광고를 닫을 수 있습니다",
            "報酬を獲得しました - 広告を閉じられます", "已获得奖励 - 现在可以关闭广告", "Награда получена — рекламу можно закрыть",
            "Belohnung erhalten - du kannst die Anzeige schließen", "Récompense obtenue - vous pouvez fermer la pub",
            "Recompensa obtenida - ya puedes cerrar el anuncio", "Hadiah didapat - iklan dapat ditutup" } },
};

} // namespace

// The span views the static table itself, so it stays valid for the whole run, and rows added to
// kTable appear in it without further change.
std::span<const StandInWords::Entry> Table() { return kTable; }

// The arguments fill the numbered places: "close_in" with "3" reads "You can close this ad in 3"
// in the English column. They are views, and AdvanceShowing passes a temporary from
// std::to_string, which lives only until the call's full expression ends; the result is therefore
// a string of its own. Keys without a place, such as "title", are called with the key alone.
std::string Get(std::string_view key, std::initializer_list<std::string_view> args)
{
    // The language is looked up on each call, so a text already on screen keeps its old words
    // until it is fetched through Get again; SpeakCurrentLanguage does so at each showing.
    return StandInWords::Get(kTable, key, StandInWords::Current(), args);
}

} // namespace LocalAdWords
