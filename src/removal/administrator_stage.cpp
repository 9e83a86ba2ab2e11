#include "removal/administrator_stage.h"

std::optional<QString> AdministratorStage::errorOf(Platform::AdministratorOutcome outcome) {
    switch (outcome) {
    case Platform::AdministratorOutcome::succeeded:
        return std::nullopt;
    case Platform::AdministratorOutcome::cancelled:
        return QStringLiteral("Administrator authorisation was cancelled");
    case Platform::AdministratorOutcome::failed:
        break;
    }
    return QStringLiteral("Administrator removal failed");
}
