-- A table of records filtered by a field, as a quest list is.
local quests = {}
for i = 1, 1000 do
  quests[i] = { Name = "Quest " .. i, State = i % 3 == 0 and "active" or "done", Level = i % 10, Track = i % 2 == 0 }
end
local found = 0
for pass = 1, 100 do
  for i = 1, #quests do
    local q = quests[i]
    if q.State == "active" and q.Level >= 5 and q.Track == true then found = found + 1 end
  end
end
result = found
