// The regional firm search's pieces: a phone's digits, opening an outside
// link, the landline test and the WhatsApp form of a number, the rating
// text, the links the search opens, the contact buttons, a firm's catalogue
// and the contact reminders.
//
// `sabitHat`, `waNo`, `yildiz`, the links (`whatsappBaglantisi`, `siteAdresi`:
// an http or https address as it is, any other site text one percent-encoded
// segment under the platform's "/s/", dots included) and `UlasmaDugmeleri`
// (links opened through `acBekleme`, the reminder not waited for); the calls
// and records are `veri/bolge_firmalari`. `teslim_bolge_katalog`: `Katalog` (a failed load, and an
// answer that is no list, shows its failure) and `IletisimHatirlatmalari`. `teslim_bolge_arama`: `BolgeArama`
// (a search number drops the answer of an older search), its map `AramaHaritasi`. The place search is
// `veri/osm_arama` over `duz_istemci` (10 s to connect, 20 s for the headers, strict UTF-8; limits settable
// for tests). The web search of "Webden seç" is the build setting `VELNORA_WEB_ARAMA_ADRESI`. The search's
// calls go through `teslim_firma::rpcDene` (the search keeps its own two texts rather than `RpcDurumu`, so
// that a dropped answer leaves them alone), the centre is `teslim_firma::merkezGetir`, prices
// `teslim_hakedis_duzeni::tlYaz`, the catalogue filter `teslim_firma::kucuk`. The firm panel's sections
// (`teslim_firma_bolumleri`) host `BolgeArama`, `Katalog` and
// `IletisimHatirlatmalari`.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "ortak/teslim/teslim_ortak_ekleri.h"
#include "platform/json.h"
#include "veri/bolge_firmalari.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace teslim_bolge {

// Only the ASCII digits 0 to 9 ("+90 (532) 111-22-33" gives "905321112233").
QString sadeTel(const QString &metin);
// Opens the link outside the program (browser, mail, phone or messaging);
// true when the system opened it. A text that is no valid link fails.
QCoro::Task<bool> ac(QString baglanti);
// ac without waiting; a link that cannot be opened changes nothing.
void acBekleme(const QString &baglanti);

// A landline: the digits are an optional 90, an optional 0 and ten digits
// beginning with 2, 3 or 4.
bool sabitHat(const QString &tel);
// The number in WhatsApp form: a leading 0 becomes 90; ten digits without
// 90 in front get it; anything else stays ("0532 123 45 67" gives
// "905321234567").
QString waNo(const QString &tel);
// "★ 4,5 (12)" for a rating; "" for none, and for a value that is no map.
QString yildiz(const std::optional<bolge_firmalari::Puan> &puan);
QString yildiz(const Json &puan);
// The click-to-chat link: the number, then "?text=" and the message in
// URI component encoding.
QString whatsappBaglantisi(const QString &no, const QString &mesaj);
// What "Sitesinden sipariş" opens: an http or https address unchanged; any
// other text as one percent-encoded path segment under the platform's "/s/"
// ("/", "?", "#" and "%" encoded), so that it cannot leave that path; ""
// for "." and "..", which would.
QString siteAdresi(const QString &site);
// The outside searches of the map view.
QString haritadaAraAdresi(const QString &metin);
QString webdeAraAdresi(const QString &metin);

}  // namespace teslim_bolge

// The ways to reach a firm or an outside shop: order in the app, on its
// site, WhatsApp, a call, a link request. Writing or calling also records a
// contact reminder on the backend, without waiting for it.
class UlasmaDugmeleri : public QWidget {
  Q_OBJECT
 public:
  struct Hedef {
    QString isletmeKodu;
    QString isletmeAdi;
    QString ad;
    std::optional<QString> kod;  // none for a shop outside the platform
    std::optional<QString> telefon;
    std::optional<QString> whatsapp;
    std::optional<QString> site;
    bool bagli = false;
    bool urunVar = false;
  };
  UlasmaDugmeleri(Hedef hedef, std::function<void()> siparis, std::function<void()> baglantiIste,
                  std::function<void(QString)> bildir, QWidget *ust = nullptr);

  // The number used for WhatsApp ("" when none).
  QString whatsappNo() const { return wa_; }
  void whatsappYaz();
  void ara();

 private:
  void hatirlat(const QString &kanal, const QString &no);
  Hedef h_;
  QString wa_;
  std::function<void(QString)> bildir_;
};
