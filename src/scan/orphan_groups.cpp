#include "scan/orphan_groups.h"

#include "base/name_order.h"
#include "base/parallel.h"
#include "base/text.h"
#include "scan/installed_apps.h"
#include "scan/matcher.h"
#include "scan/related_identity.h"
#include "scan/related_rules.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

qint64 OrphanGroup::size() const {
    return totalSize(items);
}

namespace {

// The domains that begin nearly every reverse-DNS identifier; a name with a dot in it
// ("Battle.net", "foo.bar") is not mistaken for one.
bool isDomainWord(QStringView word) {
    static const QSet<QString> words{
        "com", "org", "net", "io",  "de", "ch", "pl", "uk", "fr", "jp", "cn", "me", "co",
        "us",  "ca",  "app", "dev", "ru", "nl", "se", "at", "it", "es", "be", "dk", "no",
        "fi",  "au",  "in",  "br",  "cz", "eu", "im", "ai", "sh", "so", "ly", "to", "tv",
        "cc",  "xyz", "info", "biz", "edu", "gov", "ie", "nz", "kr", "hu", "sk", "si", "pt"};
    return words.contains(word.toString());
}

bool isIdentifierCharacter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
}

bool hasIdentifierShape(QStringView stem) {
    const QList<QStringView> parts = stem.split(u'.');
    if (parts.size() < 2 || !isDomainWord(parts.front()))
        return false;
    return std::all_of(parts.begin(), parts.end(), [](QStringView part) {
        return !part.isEmpty() && std::all_of(part.begin(), part.end(), isIdentifierCharacter);
    });
}

// "0a1b2c3d-4e5f-6a7b-8c9d-0e1f2a3b4c5d": the host a ByHost preference file is for.
bool isUuid(QStringView text) {
    static constexpr qsizetype dashes[] = {8, 13, 18, 23};
    if (text.size() != 36)
        return false;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const bool isDashPlace = std::find(std::begin(dashes), std::end(dashes), index) !=
                                 std::end(dashes);
        const QChar c = text[index];
        const bool isHex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
        if (isDashPlace ? c != u'-' : !isHex)
            return false;
    }
    return true;
}

// The folded identifier the name carries, or an empty text when it carries none.
QString identifierOf(const QString& folded) {
    QStringView stem = RelatedRules::identifierIn(folded);
    const qsizetype lastDot = stem.lastIndexOf(u'.');
    if (lastDot > 0 && isUuid(stem.sliced(lastDot + 1)))
        stem = stem.first(lastDot);
    return hasIdentifierShape(stem) ? stem.toString() : QString();
}

// The name an entry carries when it carries no identifier: without a leading dot (the Home's
// own entries) and without the extension a program gives its files.
// "Orbitfin Notes_2023-11-20-090000_mac.ips": a crash report names its program first.
QStringView crashReportProgram(QStringView name) {
    static const QSet<QString> extensions{"ips", "crash", "diag", "hang", "spin"};
    const qsizetype dot = name.lastIndexOf(u'.');
    const qsizetype separator = name.indexOf(u'_');
    if (dot < 0 || separator <= 0 || !extensions.contains(name.sliced(dot + 1).toString()))
        return name;
    return name.first(separator);
}

QString nameKeyOf(const QString& folded) {
    QStringView name = crashReportProgram(folded);
    if (name.startsWith(u'.'))
        name = name.sliced(1);
    name = Matcher::Folded::withoutNameSuffix(name);
    for (QStringView suffix :
         {u".desktop", u".conf", u".ini", u".json", u".service", u".png", u".svg", u".xpm"}) {
        if (name.endsWith(suffix) && name.size() > suffix.size())
            name = name.chopped(suffix.size());
    }
    return Matcher::Folded::isUsableName(name) ? name.toString() : QString();
}

QStringView firstComponent(QStringView text) {
    const qsizetype dot = text.indexOf(u'.');
    return dot < 0 ? text : text.first(dot);
}

// `text` begins with `root` as a whole component, or with `root` and something glued on
// ("com.vendor.app-preferences", "com.vendor.app2").
bool extendsIdentifier(QStringView text, QStringView root) {
    if (!text.startsWith(root))
        return false;
    if (text.size() == root.size())
        return true;
    const QChar next = text[root.size()];
    return next == u'.' || next == u'-' || next == u'_' || next.isDigit();
}

// The spelling on disk of the part of `spelled` that `part` (a view into `folded`) covers,
// when folding kept every position; otherwise the folded text.
QString asWritten(const QString& spelled, const QString& folded, QStringView part) {
    if (spelled.size() != folded.size())
        return part.toString();
    return spelled.mid(part.data() - folded.data(), part.size());
}

struct Entry {
    QString folded;
    QString identifier; // folded; empty for an entry that carries a name only
    QString vendor;     // of the identifier; empty when it has no more than the vendor's
    QString spelledIdentifier;
    QString nameKey;
    QString spelledName;
    // A team's or an app group's container ("2bua8c4s2c.com.vendor", "group.com.vendor.x"):
    // the system shares it between the applications of one developer.
    bool isSharedContainer = false;
};

struct Group {
    QString identifier; // folded; empty for a group of a shared name
    QString vendor;     // "com.vendor"; the identifier itself for a vendor's own group
    QString nameKey;    // for a group of a shared name
    QString spelledIdentifier;
    QString spelledName;
    std::vector<qsizetype> members;
    bool hasNameEntry = false;

    bool isOfIdentifier() const { return !identifier.isEmpty() && !members.empty(); }
};

Entry entryOf(const Leftover& item) {
    const QString spelled = item.url.lastComponent();
    Entry entry;
    entry.folded = Text::foldedForMatching(spelled);
    entry.identifier = identifierOf(entry.folded);
    entry.isSharedContainer = RelatedRules::withoutGroupPrefixes(entry.folded).size() <
                              entry.folded.size();
    if (!entry.identifier.isEmpty()) {
        entry.vendor = vendorPrefix(entry.identifier);
        const QStringView stem = RelatedRules::identifierIn(entry.folded);
        entry.spelledIdentifier =
            asWritten(spelled, entry.folded, stem.first(entry.identifier.size()));
        return entry;
    }
    entry.nameKey = nameKeyOf(entry.folded);
    entry.spelledName = spelled;
    if (!entry.nameKey.isEmpty() && spelled.size() == entry.folded.size()) {
        const qsizetype start = entry.folded.indexOf(entry.nameKey);
        entry.spelledName = spelled.mid(start, entry.nameKey.size());
    }
    return entry;
}

// The identifier after its vendor ("app.helper" of com.vendor.app.helper).
QStringView productOf(const Group& group) {
    if (group.identifier.size() <= group.vendor.size())
        return {};
    return QStringView(group.identifier).sliced(group.vendor.size() + 1);
}

QStringView vendorWordOf(const Group& group) {
    return QStringView(group.vendor).sliced(group.vendor.indexOf(u'.') + 1);
}

// "1Password" for com.1password.1password, "CleanShot" for pl.maketheweb.cleanshotx,
// "Acme Writer" for com.acme.writer.
bool namesProduct(const QString& name, const Group& group) {
    const QString squashed = QString(name).remove(u' ');
    const QString core = nameCore(name).remove(u' ');
    const QStringView product = firstComponent(productOf(group));
    if (product.isEmpty())
        return false;
    return squashed == product || core == product ||
           (squashed.size() >= 5 && product.startsWith(squashed)) ||
           squashed == vendorWordOf(group).toString() + product.toString();
}

class Grouping {
public:
    explicit Grouping(std::vector<Entry> entries) : m_entries(std::move(entries)) {
        // No entry makes more than one group, so pointers into the groups stay valid.
        m_groups.reserve(m_entries.size());
    }

    std::vector<Group> groups() {
        placeProducts();
        mergeInstalledParts();
        placeVendorEntries();
        placeNameEntries();
        std::vector<Group> kept;
        for (Group& group : m_groups) {
            if (!group.members.empty() && !isSharedOnly(group))
                kept.push_back(std::move(group));
        }
        return kept;
    }

private:
    // Containers that the applications of a developer share, named in the developer's own
    // namespace, say only that one of them ran, and it may be one still installed under another
    // identifier: they go with a product whose own entries are here, never as a gone
    // application of their own. One named after a product ("TEAMID.Product") names that.
    bool isSharedOnly(const Group& group) const {
        return !group.identifier.isEmpty() && std::all_of(group.members.begin(), group.members.end(), [&](qsizetype member) {
            return m_entries[size_t(member)].isSharedContainer;
        });
    }

    // Shorter identifiers first, so that every longer one finds the product it extends.
    void placeProducts() {
        std::vector<qsizetype> order;
        for (qsizetype index = 0; index < qsizetype(m_entries.size()); ++index) {
            if (!m_entries[size_t(index)].vendor.isEmpty())
                order.push_back(index);
        }
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            return m_entries[size_t(a)].identifier.size() < m_entries[size_t(b)].identifier.size();
        });
        for (const qsizetype index : order) {
            const Entry& entry = m_entries[size_t(index)];
            if (Group* product = firstProductExtended(entry.identifier)) {
                product->members.push_back(index);
                continue;
            }
            addIdentifierGroup(index, entry.vendor);
        }
    }

    // The earliest product group whose identifier `identifier` extends: only the prefixes that
    // end before a separator can be such an identifier, so each is looked up instead of every
    // group being tried.
    Group* firstProductExtended(const QString& identifier) {
        std::optional<size_t> first;
        // One text for every prefix: the look-up needs a QString, and a new one per prefix
        // would cost an allocation each.
        QString prefix;
        prefix.reserve(identifier.size());
        for (qsizetype length = 1; length <= identifier.size(); ++length) {
            if (!extendsIdentifier(identifier, QStringView(identifier).first(length)))
                continue;
            prefix.resize(0);
            prefix.append(QStringView(identifier).first(length));
            const auto found = m_byIdentifier.constFind(prefix);
            if (found != m_byIdentifier.constEnd() && (!first || *found < *first))
                first = *found;
        }
        if (!first)
            return nullptr;
        Group& group = m_groups[*first];
        return group.isOfIdentifier() ? &group : nullptr;
    }

    // A group of the entry at `index` alone, named by its identifier.
    void addIdentifierGroup(qsizetype index, const QString& vendor) {
        const Entry& entry = m_entries[size_t(index)];
        Group group;
        group.identifier = entry.identifier;
        group.vendor = vendor;
        group.spelledIdentifier = entry.spelledIdentifier;
        group.members = {index};
        addGroup(std::move(group));
    }

    void addGroup(Group group) {
        const size_t position = m_groups.size();
        if (!group.identifier.isEmpty()) {
            m_byIdentifier.insert(group.identifier, position);
            m_byVendor[group.vendor].push_back(position);
        } else {
            m_byNameKey.insert(group.nameKey, position);
        }
        m_groups.push_back(std::move(group));
    }

    // The groups among `positions` that are of an identifier and satisfy `predicate`, in the
    // order they were made: the same answer as trying every group, from only those that could.
    template <typename Predicate>
    std::vector<Group*> candidatesWhere(const std::vector<size_t>& positions, Predicate predicate) {
        std::vector<Group*> found;
        for (const size_t position : positions) {
            Group& group = m_groups[position];
            if (group.isOfIdentifier() && predicate(group))
                found.push_back(&group);
        }
        return found;
    }

    std::vector<size_t> vendorGroups(const QString& vendor) const {
        return m_byVendor.value(vendor);
    }

    // "com.vendor.browser-support" beside "com.vendor.app" is a part the application installed
    // beside itself, as long as the vendor left only that one application to attach it to.
    void mergeInstalledParts() {
        for (Group& part : m_groups) {
            if (!part.isOfIdentifier() || !RelatedRules::namesAnInstalledPart(productOf(part)))
                continue;
            const std::vector<Group*> products =
                candidatesWhere(vendorGroups(part.vendor), [&](const Group& other) {
                return &other != &part && other.vendor == part.vendor &&
                       !RelatedRules::namesAnInstalledPart(productOf(other));
            });
            if (products.size() != 1)
                continue;
            Group& product = *products.front();
            product.members.insert(product.members.end(), part.members.begin(), part.members.end());
            part.members.clear();
        }
    }

    // "group.com.vendor", "2bua8c4s2c.com.vendor": the vendor's own, and so the one product's
    // of that vendor; shared when the vendor left several.
    void placeVendorEntries() {
        for (qsizetype index = 0; index < qsizetype(m_entries.size()); ++index) {
            const Entry& entry = m_entries[size_t(index)];
            if (entry.identifier.isEmpty() || !entry.vendor.isEmpty())
                continue;
            const std::vector<Group*> products =
                candidatesWhere(vendorGroups(entry.identifier),
                                [&](const Group& group) { return group.vendor == entry.identifier; });
            if (products.size() == 1) {
                products.front()->members.push_back(index);
            } else if (products.empty()) {
                addIdentifierGroup(index, entry.identifier);
            }
        }
    }

    void placeNameEntries() {
        const size_t identifierGroups = m_groups.size();
        indexProductWords();
        for (qsizetype index = 0; index < qsizetype(m_entries.size()); ++index) {
            const Entry& entry = m_entries[size_t(index)];
            if (entry.nameKey.isEmpty())
                continue;
            const std::optional<Group*> owner = identifierGroupNamed(entry.nameKey);
            if (!owner)
                continue;
            Group* group = *owner ? *owner : nameGroup(entry);
            group->members.push_back(index);
            if (!group->hasNameEntry)
                group->spelledName = entry.spelledName;
            group->hasNameEntry = true;
        }
        // A name found once says too little about whose it is.
        for (size_t g = identifierGroups; g < m_groups.size(); ++g) {
            if (m_groups[g].members.size() < 2)
                m_groups[g].members.clear();
        }
    }

    // The one identifier's group the name belongs to (its product, or the vendor whose folder
    // it is), null when it names none, nothing when it names several: a vendor's folder holds
    // the leftovers of each of its products.
    std::optional<Group*> identifierGroupNamed(const QString& name) {
        const QString squashed = QString(name).remove(u' ');
        std::vector<Group*> named = candidatesWhere(
            productCandidates(squashed, nameCore(name).remove(u' ')),
            [&](const Group& group) { return namesProduct(name, group); });
        if (named.empty()) {
            named = candidatesWhere(m_byVendorWord.value(squashed), [&](const Group& group) {
                return squashed == vendorWordOf(group);
            });
        }
        if (named.size() > 1)
            return std::nullopt;
        return named.empty() ? nullptr : named.front();
    }

    Group* nameGroup(const Entry& entry) {
        const auto found = m_byNameKey.constFind(entry.nameKey);
        if (found != m_byNameKey.constEnd())
            return &m_groups[*found];
        Group named;
        named.nameKey = entry.nameKey;
        named.spelledName = entry.spelledName;
        addGroup(std::move(named));
        return &m_groups.back();
    }

    // The words a name can meet an identifier's group by (its product's first component, that
    // glued to the vendor's word, the vendor's word alone), indexed once: no identifier's group
    // is made while names are placed.
    void indexProductWords() {
        for (size_t position = 0; position < m_groups.size(); ++position) {
            const Group& group = m_groups[position];
            if (group.identifier.isEmpty())
                continue;
            m_byVendorWord[vendorWordOf(group).toString()].push_back(position);
            const QStringView product = firstComponent(productOf(group));
            if (product.isEmpty())
                continue;
            m_byProduct[product.toString()].push_back(position);
            m_byProduct[vendorWordOf(group).toString() + product.toString()].push_back(position);
            m_productsInOrder.push_back({product.toString(), position});
        }
        std::sort(m_productsInOrder.begin(), m_productsInOrder.end());
    }

    // Every group whose product `squashed` or `core` could name, a name of five letters or more
    // also by the product it begins; `namesProduct` has the last word.
    std::vector<size_t> productCandidates(const QString& squashed, const QString& core) const {
        std::vector<size_t> positions;
        for (const QString& word : {squashed, core}) {
            const std::vector<size_t> found = m_byProduct.value(word);
            positions.insert(positions.end(), found.begin(), found.end());
        }
        if (squashed.size() >= 5) {
            auto it = std::lower_bound(m_productsInOrder.begin(), m_productsInOrder.end(),
                                       std::pair<QString, size_t>{squashed, 0});
            for (; it != m_productsInOrder.end() && it->first.startsWith(squashed); ++it)
                positions.push_back(it->second);
        }
        std::sort(positions.begin(), positions.end());
        positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
        return positions;
    }

    std::vector<Entry> m_entries;
    std::vector<Group> m_groups;
    QHash<QString, size_t> m_byIdentifier;
    QHash<QString, std::vector<size_t>> m_byVendor;
    QHash<QString, size_t> m_byNameKey;
    QHash<QString, std::vector<size_t>> m_byProduct;
    QHash<QString, std::vector<size_t>> m_byVendorWord;
    std::vector<std::pair<QString, size_t>> m_productsInOrder;
};

OrphanGroup published(const Group& group, const QList<Leftover>& candidates,
                      const std::vector<qsizetype>& origin, const std::vector<Entry>& entries) {
    OrphanGroup orphans;
    std::vector<qsizetype> members = group.members;
    std::sort(members.begin(), members.end());
    for (const qsizetype member : members) {
        Leftover item = candidates[origin[size_t(member)]];
        item.match = entries[size_t(member)].identifier.isEmpty() ? MatchKind::removedAppName
                                                                   : MatchKind::removedAppIdentifier;
        item.sharedWith.clear();
        orphans.items.append(std::move(item));
    }
    if (group.identifier.isEmpty()) {
        orphans.name = group.spelledName;
        orphans.reason = QStringLiteral("%1 items are named \u201c%2\u201d, which no installed app "
                                        "claims")
                             .arg(orphans.items.size())
                             .arg(group.spelledName);
        return orphans;
    }
    orphans.identifier = group.spelledIdentifier;
    orphans.name = group.hasNameEntry ? group.spelledName : group.spelledIdentifier;
    orphans.reason =
        QStringLiteral("Named for %1, which no installed app has").arg(group.spelledIdentifier);
    return orphans;
}

} // namespace

namespace OrphanGroups {

QString identifierCarried(const QString& folded) {
    return identifierOf(folded);
}

QList<OrphanGroup> of(const QList<Leftover>& unclaimed, const QList<AppIdentity>& installed) {
    const InstalledApps apps(installed);
    // Reading a name is independent of every other, and a crowded disk has a hundred thousand.
    std::vector<std::optional<Entry>> read(size_t(unclaimed.size()));
    Parallel::forEachIndex(unclaimed.size(), [&](qsizetype index) {
        Entry entry = entryOf(unclaimed[index]);
        if ((entry.identifier.isEmpty() && entry.nameKey.isEmpty()) ||
            apps.couldOwn(entry.folded, entry.identifier))
            return;
        read[size_t(index)] = std::move(entry);
    });
    std::vector<Entry> entries;
    std::vector<qsizetype> origin;
    for (qsizetype index = 0; index < unclaimed.size(); ++index) {
        if (!read[size_t(index)])
            continue;
        entries.push_back(std::move(*read[size_t(index)]));
        origin.push_back(index);
    }
    QList<OrphanGroup> groups;
    for (const Group& group : Grouping(entries).groups())
        groups.append(published(group, unclaimed, origin, entries));
    const QCollator collator = NameOrder::collator();
    std::stable_sort(groups.begin(), groups.end(), [&](const OrphanGroup& a, const OrphanGroup& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return groups;
}

} // namespace OrphanGroups
