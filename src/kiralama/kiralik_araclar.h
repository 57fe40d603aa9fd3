// The box of the own-fleet page that finds the vehicles the linked rental
// firms offer for a pick-up and a return time, with their daily price, the
// backend's quote and the deposit, and asks a firm for one of them.
#pragma once
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPair>
#include <QSet>
#include <QString>
#include <QWidget>
#include <optional>

#include "kiralama/kiralama_arka.h"

class QVBoxLayout;
namespace bilesenler {
class Arkada;
}

namespace stok_araclar {

// The pick-up time of a box opened at `simdi`: 24 hours later, cut down to
// the whole hour.
QDateTime ilkAlis(const QDateTime &simdi);
// The instant as UTC ISO 8601 text with milliseconds and "Z".
QString utcMetni(const QDateTime &zaman);
// The texts of an offer row: the title, the grey line, the daily price, the
// total (empty when "teklif" is no map) and the deposit (empty for 0).
struct TeklifMetinleri {
  QString baslik, alt, gunluk, toplam, depozito;
};
TeklifMetinleri teklifMetinleri(const kiralama_arka::KiralikTeklif &teklif);

}  // namespace stok_araclar

class KiralikAraclar : public QWidget {
  Q_OBJECT
 public:
  // `simdi`: the moment the starting range is counted from.
  explicit KiralikAraclar(QString kod, QDateTime simdi = QDateTime::currentDateTime(),
                          QWidget *ust = nullptr);

  // Reads the offers of the range shown (none when it is empty).
  void oku();
  QCoro::Task<> iste(kiralama_arka::KiralikTeklif teklif);
  void alisAyarla(const QDateTime &zaman);
  void donusAyarla(const QDateTime &zaman);

  // ---- what the box holds (tests)
  QDateTime alis() const { return bas_; }
  QDateTime donus() const { return bit_; }
  const std::optional<QList<kiralama_arka::KiralikTeklif>> &teklifler() const { return teklifler_; }
  const std::optional<QPair<QString, bool>> &durumMesaji() const { return durum_; }

 private:
  void ciz();
  QWidget *zamanDugmesi(const QString &etiket, const QDateTime &zaman, bool alisMi, QWidget *ust);
  QWidget *teklifSatiri(const kiralama_arka::KiralikTeklif &t, QWidget *ust);

  QString kod_;
  QDateTime bas_;
  QDateTime bit_;
  std::optional<QList<kiralama_arka::KiralikTeklif>> teklifler_;
  std::optional<QPair<QString, bool>> durum_;
  // The offers' reading: only the newest one's end is shown.
  bilesenler::Arkada *okuma_ = nullptr;
  // The offers whose request is under way ("firmaKod|id").
  QSet<QString> istenen_;
  QVBoxLayout *duzen_ = nullptr;
};
