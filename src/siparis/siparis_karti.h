// The approval card of an incoming order (web shop, WhatsApp, phone, food
// platform, pick-up): put right (lines, unmatched phrases, address), then
// approved or rejected. The card changes nothing locally after a call; it
// asks its holder to read its list again.
//
// `siparis/siparis_karti` (`SiparisKarti`, the approval card that the
// board and the WhatsApp page host, keyed by `SiparisKarti::kimlik`),
// `siparis_yeni` (the free-text order and the assistant's parse
// `siparisler::detail::yzCoz`), `siparis_ogrenilenler`; `sayfalar/whatsapp`
// (`WhatsappSayfasi`, `SiparisListesi`).
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "platform/json.h"
#include "siparis/siparis_arka.h"
#include "siparis/siparis_girisi.h"

class AlanDenetimi;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TstWhatsapp;

class SiparisKarti : public QWidget {
  Q_OBJECT
 public:
  SiparisKarti(QString firmaKod, Json siparis, QList<siparis_girisi::GirisUrunu> urunler,
               std::function<void()> bitti, QWidget *ust = nullptr);

  // The identity under which a holder keeps a card: id, AI flag, line count.
  static QString kimlik(const Json &siparis);
  // A re-read with the same identity: the edits stay, the rest follows.
  void guncelle(Json siparis, QList<siparis_girisi::GirisUrunu> urunler);

  enum class Tur { Hazir, Alim, Kalemli };
  Tur tur() const;
  const Json &siparis() const { return siparis_; }
  bool onayAcik() const;
  double toplam() const;

 private:
  friend class ::TstWhatsapp;
  void ciz();
  void durumGuncelle();
  QWidget *ust(bool odeme, QWidget *ust);
  // The parts of the card: the address field, the note and the message text,
  // the body of a card with lines (gives the confirm text), one line row, one
  // strip of an unmatched phrase, and the bottom row with total and buttons.
  void adresEkle(QVBoxLayout *y, const QString &ipucu);
  void notVeMetin(QVBoxLayout *y, bool metinde);
  QString kalemliBolum(QVBoxLayout *y);
  QHBoxLayout *kalemSatiri(int n, QLineEdit **adetAlani);
  QWidget *eslesmeyenSeridi(int n);
  void eylemSatiri(QHBoxLayout *altSatir, Tur t, const QString &onayMetni);
  // A field of the card in its confirm frame; a secondary text; an action button.
  QWidget *sar(QWidget *w);
  QLabel *ikincil(const QString &m, const QString &ad = {});
  QPushButton *eylemDugmesi(const QString &metin, const QString &ad, std::function<void()> tik, bool dolu);
  // `kendiAdi`: the line's own name, shown when no product has `deger`.
  QComboBox *secici(const QString &ipucu, std::optional<qint64> deger,
                    std::function<void(const siparis_girisi::GirisUrunu &)> sec, QWidget *ust,
                    const QString &kendiAdi = {});
  // The product of a line in the list, if the list holds it.
  const siparis_girisi::GirisUrunu *urunu(const siparis_arka::OnayKalemi &kalem) const;
  bool adresDolu() const;
  Json adresDegisti() const;
  // Busy while the call `is` runs; a success asks the holder to read again.
  QCoro::Task<> calistir(QCoro::Task<> is);
  QCoro::Task<> onayla();
  QCoro::Task<> reddet();
  QCoro::Task<> coz();

  QString kod_;
  Json siparis_;
  siparis_arka::OnaySiparisi o_;  // the record of siparis_
  QList<siparis_girisi::GirisUrunu> urunler_;
  std::function<void()> bitti_;
  QList<siparis_arka::OnayKalemi> kalemler_;
  QStringList eslesmeyen_;
  bool mesgul_ = false;
  QString hata_;
  QLineEdit *adres_ = nullptr;
  QVBoxLayout *duzen_ = nullptr;
  AlanDenetimi *denetim_ = nullptr;
  QWidget *icerik_ = nullptr;
  QLabel *toplamEtiketi_ = nullptr;
  QList<QPushButton *> eylemler_;
  QPushButton *onay_ = nullptr;
};
