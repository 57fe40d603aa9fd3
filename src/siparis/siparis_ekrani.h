// The order window of the order board: one order in full (source, state,
// customer, payment, lines, notes), the table's other open orders stacked
// behind it, and the row of actions that change the order, with the box in
// which the kitchen's missing-items warnings are answered.
//
// `siparisler::siparisEkraniAc` opens the order window over a narrow input
// (`SiparisEkraniGirdisi`: the board's orders and tables as callbacks, a read
// counter, the products, the re-read and the add and edit callbacks). The
// header redraws every second; the body only when what it shows changed or the
// board read again, and the payment boxes and the kitchen answer field live on
// over redraws while their key holds. Every action has one busy key: while its
// call runs the control sends nothing.
//
// The platform box and the paid row's invoice key also live on over body
// redraws (the invoice dialog hangs from its key), keyed by the order and the
// invoiced source. The header places the ready key afresh every second.
//
// Pop-ups closed by a tap outside (the window, the reason dialog, the "Num"
// keypad: `bilesenler::disaTiklayincaKapanir`) are not modal to the window
// below; a transparent cover over that window takes the presses and closes
// them. The click-to-chat address is the build setting
// `VELNORA_WHATSAPP_SOHBET_ADRESI`.
#pragma once
#include <QCoro/QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

#include "platform/json.h"
#include "siparis/siparis_arka.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QTimer;
class QVBoxLayout;
class TstSiparisEkrani;

namespace siparisler {

// What the window needs of the board, read afresh at every redraw.
struct SiparisEkraniGirdisi {
  QString firma;
  QString isletmeAdi;                             // the title of printed receipts
  std::function<Json()> siparisler;               // the board's orders (a list, or null while unread)
  std::function<Json()> masalar;                  // the board's tables [{id, ad, alan, toplam}]
  std::function<quint64()> okumaSayaci;           // grows with every read of the board (may be empty)
  Json urunler = Json::array();                   // products for entry (maps with "id", "kategori")
  std::function<void()> yenidenOku;               // the board's full re-read
  std::function<void(qint64 masaId)> masayaEkle;  // "＋ Ekle": entry form for a further order
  std::function<void(Json siparis)> duzenle;      // "✎ Ürünleri düzenle": entry form on the order
};

// Opens the window for the order `siparisId` over `baglam` (window-modal);
// it deletes itself when closed. The add and edit callbacks close it first.
QDialog *siparisEkraniAc(QWidget *baglam, SiparisEkraniGirdisi girdi, qint64 siparisId);

namespace detail {

using siparis_arka::PanoSiparisi;
// Not a platform order, and a package, or a table or take-away order unpaid.
bool duzenlenebilir(const PanoSiparisi &s);
QString kaynakAdi(const QString &kaynak);
QString durumEtiketi(const QString &durum);
// The shown order: the first with the id whose state is not "bekliyor".
std::optional<PanoSiparisi> siparisBul(const QList<PanoSiparisi> &siparisler, qint64 id);
// The table's open orders (unpaid, or the shown one), oldest first.
QList<PanoSiparisi> masaSiparisleri(const QList<PanoSiparisi> &siparisler, const PanoSiparisi &siparis);
// The stacked others: the newest three besides the shown one, oldest first.
QList<PanoSiparisi> arkadakiler(const QList<PanoSiparisi> &masadakiler, const PanoSiparisi &siparis);
QString sekmeEtiketi(const QList<PanoSiparisi> &masadakiler, const PanoSiparisi &s);
std::optional<double> masaToplami(const QList<siparis_arka::PencereMasasi> &masalar,
                                  const PanoSiparisi &siparis);
QString bittiNotu(const PanoSiparisi &s);
// The open warnings' reason texts; the resolved warnings.
QStringList mutfakNedenleri(const PanoSiparisi &s);
QList<siparis_arka::PencereUyarisi> cozulenUyarilar(const PanoSiparisi &s);
// The text of "Sipariş et"'s answer; the click-to-chat addresses to open.
QString tedarikMesaji(const QList<siparis_arka::TedarikSiparisi> &cevap);
QStringList whatsappAdresleri(const QList<siparis_arka::TedarikSiparisi> &cevap);

// Asks for an optional reason; the typed text (maybe empty), or nothing
// when the user backs out.
QCoro::Task<std::optional<QString>> sebepSor(QWidget *baglam, QString soru,
                                             QString evet = QStringLiteral("Sil"));

class SiparisEkrani : public QDialog {
  Q_OBJECT
 public:
  SiparisEkrani(SiparisEkraniGirdisi girdi, qint64 siparisId, QWidget *ust = nullptr);
  ~SiparisEkrani() override;
  // Draws again from the board's current data.
  void ciz();
  qint64 seciliId() const { return seciliId_; }

 protected:
  void resizeEvent(QResizeEvent *olay) override;

 private:
  friend class ::TstSiparisEkrani;
  QWidget *baslik(const PanoSiparisi &s);
  QWidget *govde(const PanoSiparisi &s, const QList<PanoSiparisi> &masadakiler);
  // The parts of the body: the payment area and its boxes (each lives on over
  // redraws while its key holds), the paid row with its invoice button, the
  // bottom row of actions.
  void odemeAlani(const PanoSiparisi &s, QVBoxLayout *d);
  QWidget *odemeKutusu(const PanoSiparisi &s, std::optional<double> toplam, const QString &anahtar);
  QWidget *ayriOdemeKutusu(const PanoSiparisi &s);
  QWidget *platformKutusuAl(const PanoSiparisi &s);
  QWidget *paketKutusu(const PanoSiparisi &s);
  void odenenSatir(const PanoSiparisi &s, QVBoxLayout *d, QWidget *g);
  QWidget *altSira(const PanoSiparisi &s, QWidget *g);
  QList<QWidget *> islemler(const PanoSiparisi &s);
  QWidget *mutfakKutusu(const PanoSiparisi &s, bool duzenlenir);
  QWidget *cozulenlerKutusu(const QList<siparis_arka::PencereUyarisi> &cozulen);
  // An action on the shown order, sent once while `kilit` is held; the board
  // reads again on success, a failure is shown as a message.
  QCoro::Task<bool> yap(siparis_arka::PencereIslemi islem, QString kilit);
  QCoro::Task<> cevapGonder();
  QCoro::Task<> siparisVer(PanoSiparisi s);
  QCoro::Task<> iptalEt(PanoSiparisi s);
  QCoro::Task<> paketSil(PanoSiparisi s);
  void yerlestir();
  void calistir(QCoro::Task<> is);

  SiparisEkraniGirdisi g_;
  qint64 seciliId_;
  bool ayriMod_ = false;
  QString hata_;
  QString mutfakMesaji_;
  QSet<QString> kilitler_;  // the actions whose call runs now
  QString imza_;
  quint64 sonOkuma_ = 0;
  QTimer *zamanlayici_ = nullptr;
  QLineEdit *cevapAlani_ = nullptr;
  QWidget *kart_ = nullptr;
  QVBoxLayout *kartDuzeni_ = nullptr;
  QWidget *baslik_ = nullptr;
  QScrollArea *kaydirma_ = nullptr;
  QLabel *bulunamadi_ = nullptr;
  QList<QWidget *> sekmeler_;
  QPointer<QWidget> odemeKutusu_;
  QString odemeAnahtari_;
  QPointer<QWidget> ayriKutu_;
  qint64 ayriMasa_ = -1;
  QPointer<QWidget> paketKutusu_;
  QString paketAnahtari_;
  QPointer<QWidget> platformKutusu_;
  QString platformAnahtari_;
  // The invoice button of the paid row lives on over redraws: its dialog
  // hangs from it while the cashier types the buyer.
  QPointer<QWidget> faturaDugmesi_;
  QString faturaAnahtari_;
};

}  // namespace detail
}  // namespace siparisler
