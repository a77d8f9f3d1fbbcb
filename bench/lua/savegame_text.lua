-- Not a workload itself: builds the text of a saved game as the dialogue engine writes it,
-- record tables assigned one by one, about 1.8 MB. Sets the globals `text` (the saved game,
-- which ends by setting `result` to its record count) and `count`. Both interpreters run it,
-- so the "savegame" workload loads the very same text on each side.
local parts = {'Actor = {} Item = {} Location = {} Variable = {}\n'}
local size = 0
local i = 0
while size < 1800000 do
  i = i + 1
  local line = 'Actor["Actor_' .. i .. '"] = {Name = "Actor ' .. i .. '", Display_Name = "Actor ' .. i
    .. '", IsPlayer = false, Age = ' .. i .. ', Relationship = 0.5}\n'
    .. 'Item["Quest_' .. i .. '"] = {Name = "Quest ' .. i .. '", State = "active", '
    .. 'Success_Description = "Found the lost key number ' .. i .. '", Is_Item = false}\n'
    .. 'Location["Place_' .. i .. '"] = {Name = "Place ' .. i .. '", Visited = true}\n'
    .. 'Variable["Counter_' .. i .. '"] = ' .. i .. '\n'
  parts[i + 1] = line
  size = size + string.len(line)
end
parts[i + 2] = 'result = Variable["Counter_' .. i .. '"]\n'
text = table.concat(parts)
count = i
