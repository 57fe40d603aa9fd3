// One courier of the couriers page's list: the state badge, the courier's
// badges, the quick actions (back in the queue, message, call back, show on
// the map), the open-payments sign and seven measures. The card draws what
// it is given; the list hands it new inputs on every redraw and the card
// changes only what differs.
#pragma once
#include <QColor>
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QList>
#include <QString>
#include <QToolButton>
#include <functional>
#include <optional>

#include "veri/kurye.h"

class QHBoxLayout;
class QLabel;
class QTimer;
class KisaltanEtiket;

namespace kurye_karti {

// The state badge (the first rule that holds wins).
struct Durum {
  QColor kenar;
  QString metin;
  QColor yazi;
  QColor zemin;
  bool operator==(const Durum &) const = default;
};
Durum durum(const Kurye &k, int canliPaket, std::optional<int> sira);

// "2025-03-07..." → "07.03"; a text shorter than 10 characters unchanged.
QString gun(const QString &t);

// The temporary-work badge: "Süresi doldu" or "Geçici 01.03–15.03"; nothing
// without a record.
std::optional<QString> geciciMetni(const std::optional<GeciciProgram> &gecici);

// The score's text and colour pair ("-" and none without a numeric score).
struct Olcum {
  QString metin;
  std::optional<std::pair<QColor, QColor>> renk;  // background, text
};
Olcum puanOlcusu(const std::optional<Json> &puan);

// The shift-end warning: an open shift whose end is known and less than an
// hour away (or past).
bool cikisUyarisi(const std::optional<KuryeGunOzeti> &ozet, qint64 simdiMs);

}  // namespace kurye_karti

// The card's small action button: runs its action and shows the outcome on
// itself for 3 s (tooltip and background) and as a floating message. In
// message mode it first asks for the text.
class KuryeSimgesi : public QToolButton {
  Q_OBJECT
 public:
  using Islem = std::function<QCoro::Task<>()>;
  KuryeSimgesi(QString ipucu, QIcon simge, QWidget *ust = nullptr);
  void ayarla(Islem islem, QString basariMetni);
  void mesajModu(QString firmaKodu, std::optional<Kurye> kurye);
  std::optional<QString> sonuc() const { return sonuc_; }
  bool hataMi() const { return hata_; }

  // Runs one press.
  QCoro::Task<> calis();

  // Tests: how long the outcome stays (3 s).
  static void sonucSuresiAyarla(int ms);

 private:
  void ciz();
  QString ipucu_;
  Islem islem_;
  QString basari_;
  bool mesaj_ = false;
  QString kod_;
  std::optional<Kurye> kurye_;
  std::optional<QString> sonuc_;
  bool hata_ = false;
};

class KuryeKarti : public QFrame {
  Q_OBJECT
 public:
  struct Girdi {
    QString firmaKodu;
    std::optional<Kurye> kurye;
    int canliPaket = 0;
    std::optional<int> sira;
    std::optional<KuryeGunOzeti> ozet;
    int tahsilat = 0;
    int acikKalem = 0;
    std::optional<QString> kurumAdi;
    std::optional<QString> istihdam;
    qint64 simdi = 0;
    std::function<void()> haritaEylemi;
  };

  explicit KuryeKarti(QWidget *ust = nullptr);
  void guncelle(Girdi g);
  const Girdi &girdi() const { return g_; }

  // Tests and the bench.
  QString durumMetni() const;
  QString olcuDegeri(const QString &etiket) const;
  QStringList rozetler() const;
  QToolButton *haritaDugmesi() const { return harita_; }
  KuryeSimgesi *siraDugmesi() const { return sira_; }
  KuryeSimgesi *mesajDugmesi() const { return mesaj_; }
  KuryeSimgesi *cagriDugmesi() const { return cagri_; }
  QLabel *odemeIsareti() const { return odeme_; }
  QLabel *adEtiketi() const;

 protected:
  void mouseReleaseEvent(QMouseEvent *e) override;

 private:
  struct Olcu {
    QLabel *etiket = nullptr;
    QLabel *deger = nullptr;
  };
  Olcu olcuYap(const QString &etiket, QHBoxLayout *satir);
  void olcuAyarla(Olcu &o, const QString &deger, const std::optional<std::pair<QColor, QColor>> &renk,
                  const QString &ipucu, bool uyari);
  void adaTiklandi();

  Girdi g_;
  QLabel *nokta_ = nullptr;
  KisaltanEtiket *ad_ = nullptr;
  QLabel *telefon_ = nullptr;
  QLabel *durum_ = nullptr;
  QHBoxLayout *rozetSatiri_ = nullptr;
  QWidget *istihdam_ = nullptr;
  std::optional<QString> istihdamTuru_;
  bool istihdamKuruldu_ = false;
  QLabel *turRozeti_ = nullptr;
  QLabel *noRozeti_ = nullptr;
  QLabel *geciciRozeti_ = nullptr;
  KuryeSimgesi *sira_ = nullptr;
  KuryeSimgesi *mesaj_ = nullptr;
  KuryeSimgesi *cagri_ = nullptr;
  QToolButton *harita_ = nullptr;
  QLabel *odeme_ = nullptr;
  QList<Olcu> olculer_;
  friend class KuryeKartiAd;
};
