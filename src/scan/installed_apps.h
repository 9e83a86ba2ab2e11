#pragma once

#include "catalogue/app_identity.h"
#include "scan/needle_table.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

// What the installed applications could own among the entries nobody claimed: whatever an
// installed vendor's identifier begins (another product of a vendor whose application is still
// here may be a part of that application), the vendor's folder and parts, and any name the
// deeper search would look at twice for one of them. Such an entry was left out of that
// application's own scan on purpose or by a miss; either way it is not a gone application's to
// offer.
//
// A crowded disk leaves a hundred thousand such entries against hundreds of applications, so
// the applications are indexed once and each entry costs a few look-ups, not a pass over them.
class InstalledApps {
public:
    explicit InstalledApps(const QList<AppIdentity>& installed);

    // `folded` is the entry's name folded for matching, `identifier` the reverse-DNS identifier
    // it carries (folded; empty when it carries none).
    bool couldOwn(QStringView folded, QStringView identifier) const;

private:
    bool isOfInstalledVendor(QStringView identifier) const;
    bool isVendorWide(QStringView folded) const;
    bool holdsNeedle(QStringView folded) const;

    struct Vendor {
        QString prefix;
        QString word;
    };
    QSet<QString> m_vendorPrefixes;
    QList<Vendor> m_vendors;
    // To `m_vendors`, by their prefix and word: a vendor rule holds only for a name holding one.
    NeedleTable m_vendorNeedles;
    // To each needle's length, which says where an occurrence begins.
    NeedleTable m_needles;
};
