// The accounting home: the period's summary and its tabs (sales, expenses,
// staff and their pay, couriers' pay arrangements and payments, invoices and
// e-documents, the day's close), the strip of new documents and the courier
// fees between linked firms. This is the file of src/muhasebe that names the
// backend's procedures and wire fields of what it holds: it calls them and
// turns the answers into typed records with the tolerant readers of
// platform/json; its widgets read those records and call these functions
// with plain values. Every call passes the backend's failure on unchanged;
// the screens word it. The home's other files still make their own calls
// (tests/yapi/arka_adlari.txt lists them) until they move in here.
//
// The home's files:
//   muhasebe_arka        this file
//   muhasebe_sayfasi     the panel's "Muhasebe" page: the period, the summary
//                        cards and the tabs
//   muhasebe_sekmeleri, muhasebe_ozet, satis_isi_haritasi
//                        the tabs, the summary and the sales heat map
//   muhasebe_personel, muhasebe_kisi_tablosu, muhasebe_maas, muhasebe_bordro
//                        the staff tab, its tables, salaries and the payroll
//   stok_hakedis_duzeni  the couriers' pay arrangements
//   kisi_faturalari, muhasebe_fatura_penceresi, muhasebe_ebelge, yeni_evraklar
//                        a person's invoices, the invoice window, the
//                        e-documents and the strip of new documents
//   kurye_alacaklari     the courier fees between the business and its firms
//   gun_sonu             the day's close (headquarters shows it too)
//   stok_muhasebe_ek     the accounting export and its shared pieces
//   muhasebe_ortak, muhasebe_yuvalari
//                        the home's shared readers and texts, the tabs that
//                        other work builds
// Outside the home the shell opens its page (src/sayfalar/sayfa_govdesi.cpp)
// and headquarters places the day's close and the export's pieces.
#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "platform/json.h"

namespace muhasebe_arka {

// A courier fee between the business and a linked firm: the firm's name
// (when it names one), whether the business is owed ("alacak") or owes, the
// fee, what was paid and what remains.
struct KuryeAlacagi {
  std::optional<QString> firma;
  QString yon;
  double alacak = 0, tahsilat = 0, kalan = 0;
};
// "firma_kurye_alacaklari" {"f"}: the fees, its maps only.
QCoro::Task<QList<KuryeAlacagi>> kuryeAlacaklari(QString kod);

// A person with newly uploaded documents: the person's kind and key, the
// name and how many, each as written.
struct YeniEvrak {
  QString kisiTur, kisi, ad, sayi;
};
// "muhasebe_yeni_evrak_listesi" {"f"}: its maps only.
QCoro::Task<QList<YeniEvrak>> yeniEvraklar(QString kod);

// A cell of the sales heat map: its weekday (1 … 7) and hour as the backend
// wrote them, the hour when a whole number fits, the number of sales and the
// turnover.
struct IsiHucresi {
  double gun = 0, saatDegeri = 0;
  std::optional<int> saat;
  double adet = 0, tutar = 0;
  // "adet" or "tutar"; 0 for another.
  double deger(const QString &olcu) const;
};
// The heat map of the last four weeks: its cells and its first day (ISO).
struct SatisIsi {
  QList<IsiHucresi> hucreler;
  QString baslangic;
};
// "satis_isi_haritasi" {"f", "butun"}: none when the answer is no map.
QCoro::Task<std::optional<SatisIsi>> satisIsiHaritasi(QString kod, bool butun);

// "gun_sonu_raporu" {"f", "gun", "butun"}: the day's close of the day key
// `gun`, of every branch when `butun`; the report map as it came (an empty
// map for any other answer).
QCoro::Task<Json> gunSonuRaporu(QString kod, QString gun, bool butun);

}  // namespace muhasebe_arka
