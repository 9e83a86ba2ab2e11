#include "platform/administrator_prompt.h"
#include "platform/process_runner.h"
#include "removal/administrator_script.h"
#include "removal/administrator_stage.h"

// The system's scripting tool runs one shell script for the batch. The script reaches the
// items by path, as root, after the prompt: the window the README describes.
AdministratorStage::Outcome AdministratorStage::run(const QList<Item>& items) const {
    const Platform::ProcessResult result =
        Platform::run(tools.osascript,
                      {QStringLiteral("-e"), AdministratorScript::appleScript(commandLine(items))});
    Outcome outcome;
    outcome.hasRun = true;
    outcome.error = errorOf(Platform::promptOutcomeOfScriptingTool(result), result);
    return outcome;
}

QString AdministratorStage::commandLine(const QList<Item>& items) const {
    QList<FilePath> urls;
    for (const Item& item : items)
        urls.append(item.onDisk);
    return AdministratorScript::adminCommand(home, urls, mode,
                                             AdministratorScript::removalStamp(now), tools);
}
